/*
 * Checks how prey arrive in waves and what tapping them brings: dropped items, a new countdown and
 * tutorial events. SetUp enters the screen with a running countdown and an empty field, so a test
 * decides itself when a wave begins, by posting its notice or by letting the countdown run out.
 * Prey placed by hand stand for those already there and use up free places. Time is then advanced
 * to just before and just after an expected arrival, and the children are counted.
 */
#include <gtest/gtest.h>

#include "Common/DataManager.h"
#include "Common/PointManager.h"
#include "EnemyCharacter.h"
#include "GameItems/ExpItem.h"
#include "GameItems/MenuLayer.h"
#include "MainCharacter.h"
#include "MainGame.h"
#include "engine/events/NotificationCenter.h"
#include "game/mainscreen/MainGameFixture.h"

namespace mainscreentest {
namespace {

using common::DataManager;

// Starts each test on an entered screen for a level 2 player, which also keeps the tutorial events
// of a first play out of the way.
class MainGameWavesTest : public MainGameFixture {
protected:
    void SetUp() override {
        MainGameFixture::SetUp();
        storeReturningPlayer(2, "2", 5);  // a countdown of 55 s runs; the field is empty
        enterMainGame();
        ASSERT_NE(screen, nullptr);
    }

    static void postWave() { engine::NotificationCenter::getInstance()->postNotification("sim_enemy_summon_start"); }

    // A prey of the kind the roll draw + 1 gives at the stored level, on the field.
    EnemyCharacter* placePrey(uint32_t kindDraw, const engine::Vec2& at = engine::Vec2(320, 400)) {
        // Scripted before create, which takes the kind from the first draw. A draw of 500 gives
        // the roll 501, for example, and at level 2 that is a nomal_b.
        scriptDraws({kindDraw, 0, 0});
        EnemyCharacter* one = EnemyCharacter::create();
        one->setPosition(at);
        screen->addChild(one, 0, MainGame::kEnemyTag);
        return one;
    }

    // Calls the prey's own handler instead of sending a touch, so the result does not depend on
    // where the prey stands or what lies over it.
    static void tapPrey(EnemyCharacter* one) { one->onCharacter(one, engine::ControlEvent::TOUCH_UP_INSIDE); }
};

// With 5 of 8 places taken, 3 prey are due, at 1.0, 2.5 and 4.0 seconds after the notice. The
// steps stop at 0.95 and 1.05, at 2.45 and 2.55, and at 4.05; six more seconds then show that the
// series has ended.
TEST_F(MainGameWavesTest, AWaveFillsTheFreePlacesAtOneSecondThenEveryOneAndAHalf) {
    for (int i = 0; i < 5; ++i) placePrey(500);
    postWave();
    EXPECT_TRUE(logged("召喚上限:8, 今のエモノ数:5, 召喚回数:3"));
    advance(0.95);
    EXPECT_EQ(prey().size(), 5u);
    advance(0.1);
    EXPECT_EQ(prey().size(), 6u);
    advance(1.4);
    EXPECT_EQ(prey().size(), 6u);
    advance(0.1);
    EXPECT_EQ(prey().size(), 7u);
    advance(1.5);
    EXPECT_EQ(prey().size(), 8u);
    advance(6.0);
    EXPECT_EQ(prey().size(), 8u);
    // Each came in at a side edge, halfway up.
    for (std::size_t i = 5; i < 8; ++i) EXPECT_EQ(prey()[i]->getTag(), 1);
}

TEST_F(MainGameWavesTest, ASummonedPreyEntersAtARandomSideEdge) {
    postWave();
    // Scripted after the notice, since kind and side are drawn when the prey arrives and not when
    // the wave is posted.
    scriptDraws({0, 1, 0, 0});  // kind, side bit 1: the right edge
    // One frame past the first arrival, so the prey has barely left the edge at x = 640 and is
    // still right of 600.
    advance(1.0 + 1.0 / 60.0);
    ASSERT_EQ(prey().size(), 1u);
    EXPECT_LT(prey()[0]->getPositionX(), 640.0f);
    EXPECT_GT(prey()[0]->getPositionX(), 600.0f);  // walking in from x = 640
    EXPECT_TRUE(logged("召喚上限:8, 今のエモノ数:0, 召喚回数:8"));
}

TEST_F(MainGameWavesTest, AFullFieldSummonsNothingAndASecondWaveAddsNoPrey) {
    for (int i = 0; i < 8; ++i) placePrey(500);
    postWave();
    advance(10.0);
    EXPECT_EQ(prey().size(), 8u);

    // prey returns a list of its own, so removing children inside the loop does not disturb the
    // iteration.
    for (EnemyCharacter* one : prey()) screen->removeChild(one);
    for (int i = 0; i < 6; ++i) placePrey(500);  // 2 free places
    postWave();
    advance(1.1);
    ASSERT_EQ(prey().size(), 7u);
    // Posted with 7 prey on the field and one still due. Were the second notice to add a series of
    // its own, more than 8 could stand there at the end.
    postWave();  // during the series: only the interval, no more prey
    advance(10.0);
    EXPECT_EQ(prey().size(), 8u);
}

TEST_F(MainGameWavesTest, TheRaisedMaximumTakesTwelve) {
    common::PointManager::setEnemyAdventMaxUpEnabled(true);
    postWave();
    // The first prey comes at 1.0 second and eleven more follow at 1.5 second intervals, so the
    // twelfth is due at 17.5; the wait ends at 17.6.
    advance(1.0 + 11 * 1.5 + 0.1);
    EXPECT_EQ(prey().size(), 12u);
    EXPECT_TRUE(logged("召喚上限:12, 今のエモノ数:0, 召喚回数:12"));
}

TEST_F(MainGameWavesTest, PreyArrivingWhileBusyStayHiddenUntilTheFieldIsShown) {
    screen->setBusy(true);
    postWave();
    // Arrivals fall at 1.0 and 2.5 seconds, so two prey are there by 2.6. Being busy does not hold
    // the wave back, it only keeps the prey hidden.
    advance(2.6);
    ASSERT_EQ(prey().size(), 2u);
    for (EnemyCharacter* one : prey()) EXPECT_FALSE(one->isVisible());
    engine::NotificationCenter::getInstance()->postNotification("sim_evolution_dialog_close");
    for (EnemyCharacter* one : prey()) EXPECT_TRUE(one->isVisible());
}

// One kind of prey, chosen by the draw given to placePrey, with the number of items it drops.
// Doubling turns 10, 5 and 1 into 20, 10 and 2.
struct DropCase {
    int level;
    uint32_t kindDraw;
    bool doubling;
    std::size_t expect;
};

TEST_F(MainGameWavesTest, ATappedPreyDropsItemsByRarity) {
    const DropCase cases[] = {
        {2, 0, false, 10},                      // sp_rare_a
        {2, 0, true, 20},  {2, 50, false, 5},   // rare_a
        {2, 50, true, 10}, {2, 500, false, 1},  // nomal_b
        {2, 500, true, 2},
    };
    for (const DropCase& c : cases) {
        DataManager::getInstance()->setMainCharacterLevel(c.level);
        common::PointManager::setExpItemMaxUpEnabled(c.doubling);
        EnemyCharacter* one = placePrey(c.kindDraw, engine::Vec2(300, 500));
        // Items from earlier rows may still be on the field, so only the growth counts, and the
        // loop below starts at the first new one.
        const std::size_t before = items().size();
        tapPrey(one);
        const auto dropped = items();
        EXPECT_EQ(dropped.size() - before, c.expect) << one->getEnemyCharacterKey().asString() << " " << c.doubling;
        for (std::size_t i = before; i < dropped.size(); ++i) {
            EXPECT_EQ(dropped[i]->getLocalZOrder(), 100);
            EXPECT_FALSE(dropped[i]->isUsingPhysics());
        }
        advance(1.5);  // the strike ends and the prey is gone
    }
}

// While the strike on the first prey lasts, a tap on the second must drop nothing and leave its
// button enabled. Otherwise that prey could not be tapped once the strike is over, which the last
// step does.
TEST_F(MainGameWavesTest, ATapWhileTheMainCharacterStrikesIsIgnored) {
    EnemyCharacter* first = placePrey(500, engine::Vec2(200, 400));
    EnemyCharacter* second = placePrey(500, engine::Vec2(400, 400));
    tapPrey(first);
    ASSERT_TRUE(screen->getMainCharacter()->getAttackFlag());
    const std::size_t dropped = items().size();
    tapPrey(second);
    EXPECT_EQ(items().size(), dropped);
    EXPECT_TRUE(second->getTouchButton()->isEnabled());
    advance(1.0);
    tapPrey(second);
    EXPECT_EQ(items().size(), dropped + 1);
}

TEST_F(MainGameWavesTest, TheFirstTapAfterAWaveStartsAFullCountdownOnce) {
    MenuLayer* header = screen->getMenuLayer();
    // SetUp left 55 seconds on the countdown, so it ends inside this step and starts the wave
    // without a notice from the test.
    advance(56.0);  // the restored countdown runs out: a wave
    ASSERT_FALSE(header->isAdventCountDownRunning());
    advance(1.1);
    ASSERT_FALSE(prey().empty());
    tapPrey(prey()[0]);
    EXPECT_TRUE(header->isAdventCountDownRunning());
    EXPECT_EQ(header->getAdventTimeLeft(), 60);
    EXPECT_TRUE(header->getAdventTimeMinusBtn()->isVisible());
    advance(5.0);
    advance(1.1);
    tapPrey(prey().back());
    // 5.0 and 1.1 seconds have gone by since the first tap, 6 of them whole, so 60 - 6 = 54 are
    // left. A restart by the second tap would show 60 again.
    EXPECT_EQ(header->getAdventTimeLeft(), 54);  // running: not restarted
}

TEST_F(MainGameWavesTest, TutorialEventsOnlyOnAFirstPlay) {
    EnemyCharacter* one = placePrey(500);
    tapPrey(one);
    tap(engine::Vec2(10, 10));
    EXPECT_TRUE(postsNamed("sim_tutorial").empty());  // level 2

    DataManager::getInstance()->setMainCharacterLevel(1);
    // Lets the strike on the first prey end, because a tap during it would be ignored and post no
    // event.
    advance(1.5);
    tapPrey(placePrey(500));
    tap(engine::Vec2(10, 10));
    const auto events = postsNamed("sim_tutorial");
    // Tapping the prey posts the event with tag 2 and tapping the open field the one with tag 1,
    // in the order of the taps.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].objectTag, 2);
    EXPECT_EQ(events[1].objectTag, 1);
    EXPECT_EQ(events[1].objectName, "tutorial_1");

    // The level is still 1 here, so it is the cleared game alone that now keeps the event back:
    // the count stays at 2.
    DataManager::getInstance()->addTotalGameClear();
    tap(engine::Vec2(10, 10));
    EXPECT_EQ(postsNamed("sim_tutorial").size(), 2u);
}

// Both tutorial calls pass over the limit of 8. The first adds a ninth prey to a full field at
// once; the second brings the three it was asked for, the first of them about 2 seconds later,
// which makes 12.
TEST_F(MainGameWavesTest, TheTutorialsPreyCarriesItsArrowAndTheTutorialWaveIgnoresTheField) {
    for (int i = 0; i < 8; ++i) placePrey(500);
    screen->enemiesSummonsTutorial();
    ASSERT_EQ(prey().size(), 9u);
    EXPECT_EQ(prey().back()->getChildrenCount(), 2u);  // the hit area and the arrow
    screen->enemiesSummons(3);
    advance(1.9);
    EXPECT_EQ(prey().size(), 9u);
    advance(0.2);
    EXPECT_EQ(prey().size(), 10u);
    advance(8.0);
    EXPECT_EQ(prey().size(), 12u);
}

}  // namespace
}  // namespace mainscreentest
