#pragma once
// The picture book's index: a tab of every form of the main character and a tab of every
// kind of prey, each a three-column grid of icons in a vertical scroll view. A locked icon
// cannot be tapped; any other opens the detail page in place of the list.
#include <span>

#include "Common/DialogCreator.h"
#include "Common/DialogPattern.h"
#include "engine/base/Value.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ScrollView.h"

class PicBookListDialog : public common::LayoutDialog<PicBookListDialog> {
public:
    using TouchEventType = engine::ui::Widget::TouchEventType;

    static constexpr const char* kClassName = "PicBookListDialog";
    static constexpr const char* kAdPlacement = "inters_zukan";
    // Grid geometry, in points.
    static constexpr int kColumns = 3;
    static constexpr float kCell = 150;
    static constexpr float kColumnInset = 18;
    static constexpr float kContainerWidth = 480;
    static constexpr float kViewWidth = 550;
    static constexpr float kViewHeight = 405;

    static std::span<const common::MemberBinding<PicBookListDialog>> layoutMembers();
    static std::span<const common::HandlerBinding<PicBookListDialog>> layoutHandlers();
    static std::span<const char* const> unloadedSheets();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // One icon from a copy of one record.
    engine::ui::Button* __createMainCharaButton(const engine::ValueMap& record);
    engine::ui::Button* __createEnemyButton(const engine::ValueMap& record);
    void setScrollContents();

    void onTab(engine::Ref* sender, engine::ControlEvent event);
    void onClose(engine::Ref* sender, engine::ControlEvent event);
    void onMetaps(engine::Ref* sender, engine::ControlEvent event);
    void onIcon(engine::Ref* sender, TouchEventType event);

    void setTab(int tab) { tab_ = tab; }
    void setShowAd(bool showAd) { showAd_ = showAd; }
    int getTab() const { return tab_; }
    bool isReady() const { return ready_; }
    engine::ui::ScrollView* getScrollView() const { return scrollView_; }

private:
    engine::RefPtr<engine::ControlButton> metapsBtn_;
    engine::RefPtr<engine::Sprite> dialogBase_;
    engine::RefPtr<engine::Node> frames_;
    engine::RefPtr<engine::Sprite> mainCharaFrame_;
    engine::RefPtr<engine::Sprite> enemyFrame_;
    engine::RefPtr<engine::Node> scrollPosition_;
    // Owned by scrollPosition_.
    engine::ui::ScrollView* scrollView_ = nullptr;
    int tab_ = 1;
    bool showAd_ = false;
    bool ready_ = false;
};

// Registered as "PicBookListDialog"; makes the dialog for the layout reader.
using PicBookListDialogLoader = common::DialogLoader<PicBookListDialog>;

class PicBookListDialogCreator {
public:
    // The list of `tab`, unshown, opening without its animation; null (with a log line) when
    // the layout cannot be read.
    static PicBookListDialog* createLayer(int tab);
    // The same, with the opening animation and its interstitial when `showAd`.
    static PicBookListDialog* createLayer(int tab, bool showAd);
};
