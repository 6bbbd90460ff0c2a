#pragma once
// Every quest of "gameInfo/Quest.plist" in a scrolling list: its text, a clear mark once its
// condition is met, and its present (picture and count) or a received mark. Tapping a cleared
// quest's row receives the present: EXP items are dropped on the main screen and the dialog
// closes; points are credited at once and the dialog stays open.
#include <span>
#include <string>

#include "Common/DialogCreator.h"
#include "Common/DialogPattern.h"
#include "engine/base/Value.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
class Button;
}

class QuestDialog : public common::LayoutDialog<QuestDialog> {
public:
    static constexpr const char* kClassName = "QuestDialog";
    static constexpr const char* kSheet = "ccbResources/Quest/Quest.plist";
    static constexpr const char* kSheetTexture = "ccbResources/Quest/Quest.png";
    // Row geometry, in points.
    static constexpr float kRowPitch = 95.0f;
    static constexpr float kFirstRowGap = 35.0f;
    static constexpr float kDigitPitch = 24.0f;
    static constexpr float kPresentInset = 55.0f;

    static std::span<const common::MemberBinding<QuestDialog>> layoutMembers();
    static std::span<const common::HandlerBinding<QuestDialog>> layoutHandlers();
    static std::span<const char* const> unloadedSheets();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    void setScrollContents();
    engine::ui::Button* __createQuestButton(const engine::ValueMap& quest);
    static bool __clearedQuest(const engine::ValueMap& quest);

    void onButton(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void onClose(engine::Ref* sender, engine::ControlEvent event);
    void onMetaps(engine::Ref* sender, engine::ControlEvent event);

    engine::ui::ScrollView* getScrollView() const { return scrollView_; }
    const engine::ValueMap& getPresents() const { return presents_; }
    engine::ControlButton* getMetapsButton() const { return metapsBtn_.get(); }

private:
    void receiveExpItems(const std::string& questId, const engine::ValueMap& present);
    void receivePoints(engine::Ref* sender, const std::string& questId, const engine::ValueMap& present);
    bool isMainScreenPresentRunning() const;

    engine::RefPtr<engine::ControlButton> metapsBtn_;
    engine::RefPtr<engine::Sprite> frame_;
    engine::RefPtr<engine::Node> scrollPosition_;
    engine::ui::ScrollView* scrollView_ = nullptr;  // owned by scrollPosition_
    engine::ValueMap presents_;
};

// Registered as "QuestDialog".
using QuestDialogLoader = common::DialogLoader<QuestDialog>;

class QuestDialogCreator {
public:
    // The dialog, unshown; null (logged) when the layout cannot be read.
    static QuestDialog* createLayer();
};
