#include <gmock/gmock.h>

#include "Common/DataManager.h"
#include "Common/PointManager.h"
#include "Common/SimFunc.h"
#include "GameDialog/DailyBonusDialog.h"
#include "engine/ui/ControlButton.h"
#include "game/items/ItemDialogsFixture.h"

namespace itemstest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

class DailyBonusDialogTest : public ItemDialogsFixture {};

TEST_F(DailyBonusDialogTest, EnteringGrantsTheBonusCountsTheDayAndCreditsAPoint) {
    struct Case {
        int daysBefore;
        const char* event;
    };
    for (const Case& c : {Case{0, "AppLaunch Total 1_day"}, Case{9, "AppLaunch Total 10_day"}}) {
        SCOPED_TRACE(c.event);
        engine::Log::clearCaptured();
        common::DataManager* data = common::DataManager::getInstance();
        data->setGrantDailyBonus(false);
        const int launchesBefore = data->getTotalAppLaunch();
        for (int i = launchesBefore; i < c.daysBefore; ++i) data->addTotalAppLaunch();
        common::PointManager::setPoint(4);
        clearPosts();

        DailyBonusDialog* dialog = DailyBonusDialogCreator::createLayer();
        ASSERT_NE(dialog, nullptr);
        dialog->show();

        EXPECT_TRUE(data->isGrantDailyBonus());
        EXPECT_EQ(data->getTotalAppLaunch(), c.daysBefore + 1);
        EXPECT_EQ(common::PointManager::getPointCount(), 5);
        EXPECT_THAT(analyticsEvents(), ElementsAre(c.event));
        EXPECT_THAT(postNames(), Not(Contains("point_update")));
        // Removed without its button: the grant stays.
        dialog->removeFromParent();
        EXPECT_EQ(common::PointManager::getPointCount(), 5);
        EXPECT_TRUE(data->isGrantDailyBonus());
    }
}

TEST_F(DailyBonusDialogTest, ItOpensWithTheNoticeAndItsButtonClosesItWithoutOne) {
    DailyBonusDialog* dialog = DailyBonusDialogCreator::createLayer();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->getFrame(), nullptr);
    ASSERT_NE(dialog->getLabel(), nullptr);
    dialog->show();
    advance(0.5);
    EXPECT_THAT(postNames(), Contains("sim_main_menu_dialog_open"));
    clearPosts();

    const auto buttons = visibleButtons(dialog);
    ASSERT_EQ(buttons.size(), 1u);
    tapOn(buttons.front());
    EXPECT_TRUE(logged("DailyBonusDialog::onClose"));
    EXPECT_THAT(shownDialogs(), IsEmpty());
    EXPECT_THAT(postNames(), IsEmpty());
}

TEST_F(DailyBonusDialogTest, TheDailyCheckShowsItOnlyWhileTodaysBonusIsDue) {
    common::DataManager::getInstance()->setGrantDailyBonus(false);
    common::SimFunc::checkDailyBonus();
    common::SimFunc::checkDailyBonus();
    EXPECT_EQ(countOf<DailyBonusDialog>(), 1);
    EXPECT_EQ(shownDialogs().size(), 1u);
}

}  // namespace
}  // namespace itemstest
