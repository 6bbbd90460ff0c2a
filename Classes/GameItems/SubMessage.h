#pragma once
// The main character's speech balloon on the main screen. It shows short texts from
// "text/SubMessage.plist": those tied to a share of the EXP bar, looked up after every
// collected item, and those picked by key. It also counts the tutorial's steps and moves
// them on as the main screen posts "sim_tutorial".
#include <span>

#include "Common/LayoutOwner.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/layout/LayerLoaders.h"
#include "engine/render/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class MainScreen;

class SubMessage : public common::LayoutOwner<SubMessage, engine::Layer> {
public:
    static constexpr const char* kClassName = "SubMessage";
    static constexpr const char* kLayoutFile = "ccbItems/SubMessage.ccbi";
    static constexpr const char* kMessageFile = "text/SubMessage.plist";
    static constexpr const char* kMemberSource = "Classes/GameItems/SubMessage";
    static constexpr float kFontSize = 16.5f;
    static constexpr float kLineHeight = 18.0f;
    static constexpr float kExpMessageSeconds = 15.0f;
    static constexpr float kKeyedMessageSeconds = 10.0f;
    // An EXP message shows from its "param" up to this many percent above it.
    static constexpr int kExpPercentageSpan = 2;
    static constexpr int kLastTutorialStep = 6;

    static std::span<const common::MemberBinding<SubMessage>> layoutMembers();
    static const common::LayoutLogLines& layoutLogLines();

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // The message tied to the EXP reached by the current form.
    void setText();
    // The message of a key (the tutorial's); shown for its time even when the key is missing.
    void setText(const char* messageKey);
    // Observer of "sim_tutorial": the posted node's tag is the tutorial event.
    void showSubMessage(engine::Ref* object);

    int getTutorialStep() const { return tutorialStep; }
    void setTutorialStep(int step) { tutorialStep = step; }
    engine::Sprite* getSubMessageBox() const { return subMessageBox.get(); }
    engine::Label* getLabel() const { return label.get(); }

    // The list key of the stored form and evolution choice, e.g. "1_0".
    static std::string messageListKey();

private:
    // The stored form's message list; empty when the file has none for it.
    static engine::ValueVector readMessageList(bool* found);
    void showFor(float seconds);
    MainScreen* mainScreen() const;

    engine::RefPtr<engine::Sprite> subMessageBox;
    engine::RefPtr<engine::Label> label;
    int tutorialStep = 0;
};

class SubMessageLoader : public engine::LayerLoader {
public:
    ENGINE_LAYOUT_LOADER(SubMessageLoader, SubMessage)
};

class SubMessageCreator {
public:
    // The balloon read from its layout, unshown; null (and a log line) when the layout is missing.
    static SubMessage* createUi();
};
