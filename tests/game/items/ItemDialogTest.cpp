#include <gmock/gmock.h>

#include "Common/DataManager.h"
#include "Common/PointManager.h"
#include "GameDialog/DailyBonusDialog.h"
#include "GameDialog/ItemDialog.h"
#include "GameDialog/ItemUseDialog.h"
#include "engine/events/NotificationCenter.h"
#include "engine/ui/ControlButton.h"
#include "game/items/ItemDialogsFixture.h"

namespace itemstest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ItemDialogTest : public ItemDialogsFixture {
protected:
    ItemDialog* openItemDialog() {
        ItemDialog* dialog = ItemDialogCreator::createLayer();
        EXPECT_NE(dialog, nullptr);
        if (dialog) dialog->show();
        return dialog;
    }

    static std::vector<int> visiblePages(ItemDialog* dialog) {
        std::vector<int> shown;
        for (engine::Node* page : dialog->getItems()->getChildren()) {
            if (page->isVisible()) shown.push_back(page->getTag());
        }
        return shown;
    }

    static engine::ControlButton* arrowTagged(ItemDialog* dialog, int tag) {
        for (engine::ControlButton* button : visibleButtons(dialog)) {
            if (button->getTag() == tag) return button;
        }
        return nullptr;
    }

    static void arrow(ItemDialog* dialog, int tag) {
        auto* sender = engine::Node::create();
        sender->setTag(tag);
        dialog->onArrow(sender, engine::ControlEvent::TOUCH_UP_INSIDE);
    }
};

TEST_F(ItemDialogTest, EnteringShowsTheFirstPageAndHidesTheOfferWall) {
    ItemDialog* dialog = openItemDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->getItems(), nullptr);
    EXPECT_EQ(dialog->getItems()->getChildrenCount(), 5u);
    EXPECT_EQ(dialog->getPage(), 0);
    EXPECT_THAT(visiblePages(dialog), ElementsAre(0));
    ASSERT_NE(dialog->getMetapsButton(), nullptr);
    EXPECT_FALSE(dialog->getMetapsButton()->isVisible());
}

TEST_F(ItemDialogTest, TheArrowsPageRoundAndOnlyTag2GoesForward) {
    struct Case {
        int from;
        int arrowTag;
        int to;
    };
    const Case cases[] = {{0, 2, 1}, {3, 2, 4}, {4, 2, 0}, {0, 1, 4}, {2, 1, 1},
                          {2, 0, 1}, {2, 3, 1}, {2, 7, 1}, {0, -1, 4}};
    ItemDialog* dialog = openItemDialog();
    ASSERT_NE(dialog, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " with arrow " << c.arrowTag);
        dialog->setItem(c.from);
        arrow(dialog, c.arrowTag);
        EXPECT_EQ(dialog->getPage(), c.to);
        EXPECT_THAT(visiblePages(dialog), ElementsAre(c.to));
    }
    // The layout's arrows carry the tags: five presses forward come back to the start.
    dialog->setItem(3);
    for (int i = 0; i < 5; ++i) tapOn(arrowTagged(dialog, ItemDialog::kForwardArrowTag));
    EXPECT_EQ(dialog->getPage(), 3);
    tapOn(arrowTagged(dialog, 1));
    EXPECT_EQ(dialog->getPage(), 2);
}

TEST_F(ItemDialogTest, TheBalanceHasAtLeastTwoDigitsAndFollowsEveryPointUpdate) {
    common::PointManager::setPoint(0);
    ItemDialog* dialog = openItemDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->getCountLabel(), nullptr);
    EXPECT_EQ(dialog->getCountLabel()->getString(), "00コ");
    for (const auto& [points, shown] : {std::pair{5, "05コ"}, std::pair{123, "123コ"}, std::pair{10, "10コ"}}) {
        common::PointManager::setPoint(points);
        engine::NotificationCenter::getInstance()->postNotification("point_update");
        EXPECT_EQ(dialog->getCountLabel()->getString(), shown);
    }
    // Gone from the stage, it no longer listens.
    engine::RefPtr<ItemDialog> kept(dialog);
    dialog->hide();
    common::PointManager::setPoint(42);
    engine::NotificationCenter::getInstance()->postNotification("point_update");
    EXPECT_EQ(dialog->getCountLabel()->getString(), "10コ");
}

TEST_F(ItemDialogTest, TheUseButtonOpensTheConfirmViewOfThePageShownAndTheDialogStays) {
    ItemDialog* dialog = openItemDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->setItem(2);
    dialog->onUse(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
    ASSERT_EQ(shownDialogs().size(), 2u);
    EXPECT_EQ(shownDialogs().front(), dialog);
    auto* use = topDialog<ItemUseDialog>();
    ASSERT_NE(use, nullptr);
    EXPECT_EQ(use->getItemType(), 2);
    EXPECT_FALSE(use->isResultView());
}

TEST_F(ItemDialogTest, UsingTheEnemyAppearItemAboveRefreshesTheBalanceAtOnce) {
    common::PointManager::setPoint(3);
    ItemDialog* dialog = openItemDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->onUse(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
    auto* use = topDialog<ItemUseDialog>();
    ASSERT_NE(use, nullptr);
    use->onUse(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
    EXPECT_EQ(dialog->getCountLabel()->getString(), "02コ");
}

TEST_F(ItemDialogTest, ClosingPostsTheCloseNoticeThenLetsADueBonusAppear) {
    for (const bool due : {true, false}) {
        SCOPED_TRACE(due ? "bonus due" : "bonus granted");
        common::DataManager::getInstance()->setGrantDailyBonus(!due);
        ItemDialog* dialog = openItemDialog();
        ASSERT_NE(dialog, nullptr);
        clearPosts();
        engine::Log::clearCaptured();
        // Bonus dialogs in the container when the close notice goes out, and when the item dialog leaves.
        int bonusesAtNotice = -1;
        int bonusesAtLeave = -1;
        const engine::RefPtr<engine::Node> listener(engine::Node::create());
        engine::NotificationCenter::getInstance()->addObserver(
            listener.get(), "sim_main_menu_dialog_close",
            [&](engine::Ref*) { bonusesAtNotice = countOf<DailyBonusDialog>(); });
        dialog->setLeaveStageHandler([&] { bonusesAtLeave = countOf<DailyBonusDialog>(); });
        dialog->onClose(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
        engine::NotificationCenter::getInstance()->removeAllObservers(listener.get());
        ASSERT_FALSE(postNames().empty());
        EXPECT_EQ(postNames().front(), "sim_main_menu_dialog_close");
        EXPECT_EQ(bonusesAtNotice, 0) << "the notice goes out before the bonus check";
        EXPECT_EQ(bonusesAtLeave, due ? 1 : 0) << "a due bonus stands before the item dialog leaves";
        EXPECT_EQ(logged("DailyBonusDialog::init"), due);
        EXPECT_EQ(countOf<ItemDialog>(), 0);
        EXPECT_EQ(countOf<DailyBonusDialog>(), due ? 1 : 0);
        for (engine::Node* shown : shownDialogs()) shown->removeFromParent();
    }
}

}  // namespace
}  // namespace itemstest
