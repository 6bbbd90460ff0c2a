/*
 * Uses the wave call on the real main screen, where the time left to the next wave decides whether
 * it is accepted. Tests enter the screen with a chosen number of seconds left and 2 points, open
 * the item dialog directly or through the recommendation, and call its handlers. They then compare
 * the points, the wave timer, the notices, the sounds and the dialogs that remain.
 */
#include <gmock/gmock.h>

#include "Common/PointManager.h"
#include "GameDialog/GeneralDialog.h"
#include "GameDialog/ItemUseDialog.h"
#include "GameDialog/RecommendDialog.h"
#include "GameItems/MenuLayer.h"
#include "MainGame.h"
#include "engine/scene/Scene.h"
#include "game/mainscreen/MainGameFixture.h"

namespace itemstest {
namespace {

using common::PointManager;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

class ItemUseOnMainScreenTest : public mainscreentest::MainGameFixture {
protected:
    // The main screen with `secondsLeft` to the next wave and a balance of 2.
    void enterWithSecondsLeft(int secondsLeft) {
        // The third argument is 60 less the seconds wanted, so 3 seconds left is stored as 57. The
        // timer check below confirms that the screen arrives at the same number.
        storeReturningPlayer(2, "2", 60 - secondsLeft);
        PointManager::setPoint(2);
        ASSERT_NE(enterMainGame(), nullptr);
        ASSERT_EQ(screen->getMenuLayer()->getAdventTimeLeft(), secondsLeft);
        // Drops the notices of entering, so that the tests see just those of the dialogs.
        clearPosts();
    }

    static ItemUseDialog* openWaveCall() {
        ItemUseDialog* dialog = ItemUseDialogCreator::createLayer(ItemTypeEnemyAppear, 0);
        EXPECT_NE(dialog, nullptr);
        if (dialog) dialog->show();
        return dialog;
    }

    std::vector<engine::Node*> dialogs() const { return screen->getDialogContainer()->getChildren(); }
};

// A refused use must leave everything as it was: both points, no notice, no sound and the same
// confirm dialog as the one entry in the container.
TEST_F(ItemUseOnMainScreenTest, TheWaveCallIsRefusedWhileTheWaveIsThreeSecondsOrLessAway) {
    enterWithSecondsLeft(3);
    ItemUseDialog* dialog = openWaveCall();
    ASSERT_NE(dialog, nullptr);
    dialog->onUse(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
    EXPECT_TRUE(logged("使っても意味無い。"));
    EXPECT_EQ(PointManager::getPointCount(), 2);
    EXPECT_THAT(postNames(), IsEmpty());
    EXPECT_THAT(playedEffects(), Not(Contains(ItemUseDialog::kUsedSound)));
    EXPECT_THAT(dialogs(), ElementsAre(dialog));
    // The message stands over the whole scene.
    bool messageOverScene = false;
    // The message is a direct child of the scene and not of the dialog container, which is why the
    // container check above does not count it.
    for (engine::Node* child : scene->getChildren()) messageOverScene |= dynamic_cast<GeneralDialog*>(child) != nullptr;
    EXPECT_TRUE(messageOverScene);
}

// Four seconds is the first value above the limit of three. The use costs one point, leaving 1 of
// 2, and sets the timer to 0.
TEST_F(ItemUseOnMainScreenTest, WithFourSecondsLeftTheWaveComesAtTheNextTick) {
    enterWithSecondsLeft(4);
    ItemUseDialog* dialog = openWaveCall();
    ASSERT_NE(dialog, nullptr);
    dialog->onUse(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
    EXPECT_EQ(PointManager::getPointCount(), 1);
    EXPECT_EQ(screen->getMenuLayer()->getAdventTimeLeft(), 0);
    EXPECT_THAT(postNames(), Contains("sim_item_use_enemy_appear"));
    EXPECT_THAT(playedEffects(), Contains(ItemUseDialog::kUsedSound));
}

// The recommendation opens the item dialog over itself and must outlive it unless the item is
// really used. With 2 seconds left the use is refused, so it stays just as it does after a cancel.
TEST_F(ItemUseOnMainScreenTest, TheRecommendationStaysThroughACancelOrARefusalAndGoesWithAUse) {
    struct Case {
        const char* what;
        int secondsLeft;
        bool use;
        bool recommendationStays;
    };
    const Case cases[] = {
        {"cancelled", 30, false, true},
        {"refused near the wave", 2, true, true},
        {"used", 30, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Enters the main screen afresh for the case, with the balance back at 2.
        enterWithSecondsLeft(c.secondsLeft);
        RecommendDialog* offer = RecommendDialogCreator::createLayer();
        ASSERT_NE(offer, nullptr);
        offer->show();
        offer->onUseItem(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
        // The item dialog was opened last, so it is at the back of the list.
        auto* use = dynamic_cast<ItemUseDialog*>(dialogs().back());
        ASSERT_NE(use, nullptr);
        EXPECT_EQ(use->getItemType(), ItemTypeEnemyAppear);
        EXPECT_FALSE(use->isResultView());
        if (c.use) {
            use->onUse(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
        } else {
            use->onCancel(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
        }
        int offers = 0;
        for (engine::Node* shown : dialogs()) offers += dynamic_cast<RecommendDialog*>(shown) != nullptr;
        EXPECT_EQ(offers, c.recommendationStays ? 1 : 0);
        // After an accepted use the dialog on top is the result view.
        if (c.use && !c.recommendationStays) {
            auto* result = dynamic_cast<ItemUseDialog*>(dialogs().back());
            ASSERT_NE(result, nullptr);
            EXPECT_TRUE(result->isResultView());
        }
        // The menu must not be told that its dialog has closed in any of the three outcomes.
        EXPECT_THAT(postNames(), Not(Contains("sim_main_menu_dialog_close")));
    }
}

}  // namespace
}  // namespace itemstest
