#pragma once
// The story list: a tall scrolling page with the prologue button, the story line, one icon
// per story of "gameInfo/Stories.plist" at its slot of the position template, and the
// after-story button. Open stories replay their conversation over the list; some replays
// lead on to a second conversation or an ending.
#include <span>

#include "Common/DialogCreator.h"
#include "Common/DialogPattern.h"
#include "engine/base/Value.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ScrollView.h"

class StoryDialog : public common::LayoutDialog<StoryDialog> {
public:
    using TouchEventType = engine::ui::Widget::TouchEventType;

    static constexpr const char* kClassName = "StoryDialog";
    static constexpr const char* kStoriesFile = "gameInfo/Stories.plist";
    static constexpr const char* kConversationFile = "text/commText.plist";
    static constexpr const char* kSheet = "ccbResources/StoryDialog/Story.plist";
    static constexpr const char* kSheetTexture = "ccbResources/StoryDialog/Story.png";
    static constexpr const char* kAdPlacement = "inters_story";
    // The story whose icon goes straight to its ending.
    static constexpr const char* kEndingStoryKey = "gameclear_7c";
    // Page geometry, in points.
    static constexpr float kPageHeight = 2300;
    static constexpr float kViewHeight = 405;
    static constexpr float kAfterStoryY = 100;
    static constexpr float kIconOffsetX = 7;
    // Conversations replayed over the list.
    static constexpr int kConversationZOrder = 10000;
    static constexpr int kConversationTag = 10000;

    static std::span<const common::MemberBinding<StoryDialog>> layoutMembers();
    static std::span<const common::HandlerBinding<StoryDialog>> layoutHandlers();
    static std::span<const char* const> unloadedSheets();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // One story icon from a copy of its record.
    engine::ui::Button* __createMainCharaButton(const engine::ValueMap& record);
    void setScrollContents();

    void onOpening(engine::Ref* sender, TouchEventType event);
    void onIcon(engine::Ref* sender, TouchEventType event);
    void onAfter(engine::Ref* sender, TouchEventType event);
    void onEndingScene(engine::Ref* sender, TouchEventType event);
    void onEndingText(engine::Ref* sender, TouchEventType event);
    void onClose(engine::Ref* sender, engine::ControlEvent event);
    void onMetaps(engine::Ref* sender, engine::ControlEvent event);

    // All-end handler of every conversation the list starts; the layer's tag is its end code.
    void __textBoxIcon(engine::Node* layer);
    void __textBoxEndingText(engine::Node* layer);
    void textBoxEndEvent(engine::Ref* object);

    int getOpenCount() const { return openCnt_; }
    int getStoryCount() const { return afterBtnCnt_; }
    engine::ui::ScrollView* getScrollView() const { return scrollView_; }

private:
    static bool isOpen(const engine::ValueMap& record);
    // A dimmed conversation over the list, handled by __textBoxIcon when it ends.
    void playConversation(engine::Node* conversation);

    int openCnt_ = 0;
    int afterBtnCnt_ = 0;
    engine::RefPtr<engine::ControlButton> metapsBtn_;
    engine::RefPtr<engine::Sprite> dialogBase_;
    engine::RefPtr<engine::Node> scrollPosition_;
    // Owned by scrollPosition_.
    engine::ui::ScrollView* scrollView_ = nullptr;
};

// Registered as "StoryDialog"; makes the dialog for the layout reader.
using StoryDialogLoader = common::DialogLoader<StoryDialog>;

class StoryDialogCreator {
public:
    // The dialog unshown; null (with a log line) when the layout cannot be read.
    static StoryDialog* createLayer();
};
