#include <gmock/gmock.h>

#include "Common/DataManager.h"
#include "GameDialog/RecommendDialog.h"
#include "engine/events/NotificationCenter.h"
#include "engine/ui/ControlButton.h"
#include "game/items/ItemDialogsFixture.h"

namespace itemstest {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;

class RecommendDialogTest : public ItemDialogsFixture {
protected:
    RecommendDialog* openOffer() {
        RecommendDialog* dialog = RecommendDialogCreator::createLayer();
        EXPECT_NE(dialog, nullptr);
        if (dialog) dialog->show();
        return dialog;
    }
};

TEST_F(RecommendDialogTest, EnteringHidesTheOfferWallAndKeepsTheOtherButtons) {
    RecommendDialog* dialog = openOffer();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->getMetapsButton(), nullptr);
    EXPECT_FALSE(dialog->getMetapsButton()->isVisible());
    ASSERT_NE(dialog->getUseControl(), nullptr);
    EXPECT_TRUE(dialog->getUseControl()->isVisible());
    ASSERT_NE(dialog->getRecommendControl(), nullptr);
    EXPECT_TRUE(dialog->getRecommendControl()->isVisible());  // the application is not in review
}

TEST_F(RecommendDialogTest, TheAdvertisementButtonShowsTheInterstitialAndTheOfferStays) {
    setInterstitialPercentage(100);
    RecommendDialog* dialog = openOffer();
    ASSERT_NE(dialog, nullptr);
    // Counted after the opening, which can show an interstitial of its own, so the difference of 2
    // comes from the two taps alone.
    const int before = interstitialsShown();
    for (int i = 0; i < 2; ++i) tapOn(dialog->getRecommendControl());
    EXPECT_TRUE(logged("RecommendDialog:onRecommendonSE"));
    EXPECT_EQ(interstitialsShown(), before + 2);
    EXPECT_EQ(topDialog<RecommendDialog>(), dialog);
}

TEST_F(RecommendDialogTest, ItOpensWithTheNoticeAndClosesWithoutOneOrADailyCheck) {
    common::DataManager::getInstance()->setGrantDailyBonus(false);
    // Scripted before the dialog is created, so that the draws are in place when the opening uses
    // them.
    scriptDraws({99, 99, 99});  // no interstitial on the opening
    RecommendDialog* dialog = openOffer();
    ASSERT_NE(dialog, nullptr);
    advance(0.5);
    EXPECT_THAT(postNames(), Contains("sim_main_menu_dialog_open"));
    clearPosts();
    dialog->onClose(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
    EXPECT_THAT(shownDialogs(), IsEmpty());
    EXPECT_THAT(postNames(), IsEmpty());
}

TEST_F(RecommendDialogTest, TheEnemyAppearNoticeFromAnywhereClosesIt) {
    // The reference keeps the dialog alive after the notice has removed it from the container;
    // without it the pointer could dangle in the second half of the test.
    engine::RefPtr<RecommendDialog> dialog(openOffer());
    ASSERT_NE(dialog.get(), nullptr);
    engine::NotificationCenter::getInstance()->postNotification("sim_item_use_enemy_appear");
    EXPECT_THAT(shownDialogs(), IsEmpty());
    // Once gone it no longer listens: held off the stage, the notice leaves it where it is.
    engine::Node* holder = engine::Node::create();
    // Given a parent again, the dialog would lose it if it still reacted to the notice, so an
    // unchanged parent shows that the observer is gone.
    holder->addChild(dialog.get());
    engine::NotificationCenter::getInstance()->postNotification("sim_item_use_enemy_appear");
    EXPECT_EQ(dialog->getParent(), holder);
}

}  // namespace
}  // namespace itemstest
