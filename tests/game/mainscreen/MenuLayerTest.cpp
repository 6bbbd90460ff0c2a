/*
 * Drives the main screen's header through the fixture's clock and checks what it shows, stores and
 * posts. The tests share one path: values go into DataManager, addHeader() builds a header that
 * reads them on entry, and advance() or away() moves time on before the checks. Two countdowns are
 * covered, one of 60 seconds to the next enemy wave and one of 600 seconds to the next scratch
 * life. Both are kept in the store as a past start time, so a good part of the checks compare that
 * time with the seconds left.
 */
#include <gtest/gtest.h>

#include "Common/DataManager.h"
#include "Common/ModalLayer.h"
#include "Common/PointManager.h"
#include "GameItems/MenuLayer.h"
#include "engine/base/Log.h"
#include "engine/base/Seams.h"
#include "engine/events/NotificationCenter.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "game/mainscreen/MainScreenFixture.h"

namespace mainscreentest {
namespace {

using common::DataManager;

// Tests that loop over cases reuse one scene and one store, so they set the store anew for a case
// and take its header off the scene at the end.
class MenuLayerTest : public MainScreenFixture {
protected:
    // Starts the scene only when there is none, so a test can add a second header later. The
    // header reads the store as it enters, so stored values must be set before this call. A failed
    // creation is reported but does not stop the test, and null is returned.
    MenuLayer* addHeader() {
        if (!scene) startScene();
        MenuLayer* header = MenuLayerCreator::createUi();
        EXPECT_NE(header, nullptr);
        if (header) scene->addChild(header, 9999, 2);
        return header;
    }

    // A stand-in main screen with its dialog container, where the scratch button's dialog goes.
    void addDialogContainer() {
        if (!scene) startScene();
        engine::Node* screen = engine::Node::create();
        screen->addChild(engine::Node::create(), 10001, ModalLayer::kDialogContainerTag);
        scene->addChild(screen, 0, ModalLayer::kMainGameTag);
    }

    // Whole seconds, as the stored times are, so the two can be compared and subtracted directly.
    static int now() { return static_cast<int>(engine::WallClock::now()); }

    // Compares the sprite's frame with the cached one by identity. A name that is not in the cache
    // gives false, so a missing picture fails the check instead of matching a sprite without a
    // frame.
    static bool shows(engine::Sprite* sprite, const std::string& frameName) {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->findSpriteFrame(frameName);
        return frame != nullptr && sprite->getSpriteFrame() == frame;
    }

    // Counts the life icons by visibility, not by number of children, because a lost life is
    // hidden and not removed.
    static int visibleLives(MenuLayer* header) {
        int shown = 0;
        for (engine::Node* life : header->getScratchPoints()->getChildren()) shown += life->isVisible() ? 1 : 0;
        return shown;
    }

    // Sets lives and play time together, since entry works out the credited lives from the pair.
    // For example, 3 lives and a time 590 seconds back leave 10 seconds of the period.
    static void storeScratch(int lives, int previousPlayTime) {
        DataManager::getInstance()->setScratchLife(lives);
        DataManager::getInstance()->setScratchPrevPlayTime(previousPlayTime);
    }
};

// --- layout and status ---

TEST_F(MenuLayerTest, TheLayoutBindsEveryMemberAndTheEntryHidesWhatStartsHidden) {
    MenuLayer* header = addHeader();
    ASSERT_NE(header->getStatusBase(), nullptr);
    ASSERT_NE(header->getStatusCharacterImage(), nullptr);
    ASSERT_NE(header->getStatusLevelNo(), nullptr);
    ASSERT_NE(header->getStatusItems(), nullptr);
    ASSERT_NE(header->getScratchBaseBtn(), nullptr);
    ASSERT_NE(header->getScratchPoints(), nullptr);
    ASSERT_NE(header->getAdventBase(), nullptr);
    ASSERT_NE(header->getAdventTimeMinusBtn(), nullptr);
    EXPECT_FALSE(header->getAdventTimeMinusBtn()->isVisible());
    ASSERT_NE(header->getExpProgressBar(), nullptr);
    EXPECT_EQ(header->getExpProgressBar()->getAnchorPoint(), engine::Vec2(0.0f, 0.5f));
    EXPECT_EQ(header->getExpProgressBar()->getBarChangeRate(), engine::Vec2(1.0f, 0.0f));
    EXPECT_EQ(header->getExpProgressBar()->getMidpoint(), engine::Vec2(0.0f, 1.0f));
    EXPECT_EQ(header->getStatusExpLabel()->getTTFConfig().fontFilePath, "fonts/UDTypos515Std-Regular.otf");
    EXPECT_EQ(header->getStatusExpLabel()->getTTFConfig().fontSize, 22);
    EXPECT_EQ(header->getStatusExpLabel()->getString(), "EXP 0 / 30 MP");
    // Five lives is the full count, so no recovery runs on a fresh store.
    EXPECT_EQ(visibleLives(header), 5);
    EXPECT_FALSE(header->isScratchCountDownRunning());
    EXPECT_FALSE(header->isAdventCountDownRunning());
}

// One call of setStatusExp(): the exp and need passed in, then the text and bar percentage they
// must give.
struct ExpCase {
    int exp, need;
    const char* label;
    float percentage;
};

// The bar is exp / need * 100, so 12 of 30 gives 40. Exp above the need is cut to the need in the
// text too: 45 of 30 reads "EXP 30 / 30 MP".
TEST_F(MenuLayerTest, ExpTextAndBarShowTheExpAgainstTheNeed) {
    MenuLayer* header = addHeader();
    const ExpCase cases[] = {
        {12, 30, "EXP 12 / 30 MP", 40.0f}, {0, 40, "EXP 0 / 40 MP", 0.0f},
        {30, 30, "EXP 30 / 30 MP", 99.9f},                                 // a full need shows an almost full bar
        {45, 30, "EXP 30 / 30 MP", 99.9f}, {0, 0, "EXP 0 / 0 MP", 99.9f},  // a need of 0 never divides by zero
    };
    for (const ExpCase& c : cases) {
        header->setStatusExp(c.exp, c.need);
        EXPECT_EQ(header->getStatusExpLabel()->getString(), c.label);
        EXPECT_FLOAT_EQ(header->getExpProgressBar()->getPercentage(), c.percentage) << c.label;
    }
}

// The need comes from the record of the stored level: 40 for level 2, and 30 as the fallback when
// a level such as 9 has none.
TEST_F(MenuLayerTest, StatusFollowsTheStoredFormAndItems) {
    DataManager::getInstance()->setMainCharacterLevel(2);
    DataManager::getInstance()->setMainCharacterKey(engine::Value("2"));
    DataManager::getInstance()->setExp(10);
    MenuLayer* header = addHeader();
    EXPECT_EQ(header->getStatusExpLabel()->getString(), "EXP 10 / 40 MP");
    EXPECT_TRUE(shows(header->getStatusLevelNo(), "LevelNum/level02.png"));
    EXPECT_TRUE(shows(header->getStatusCharacterImage(), "portrait/status_2.png"));

    // Without a record the header counts against 30 and keeps its pictures.
    DataManager::getInstance()->setMainCharacterLevel(9);
    // The level changed after entry, so both parts are refreshed by hand. The level picture must
    // stay at 02, as there is none to switch to.
    header->setStatusLevel();
    header->setStatusExp();
    EXPECT_EQ(header->getStatusExpLabel()->getString(), "EXP 10 / 30 MP");
    EXPECT_TRUE(shows(header->getStatusLevelNo(), "LevelNum/level02.png"));

    engine::Node* icons = header->getStatusItems();
    header->setStatusItems();
    EXPECT_FALSE(icons->getChildByTag(1)->isVisible());
    EXPECT_FALSE(icons->getChildByTag(2)->isVisible());
    EXPECT_FALSE(icons->getChildByTag(3)->isVisible());
    // Two of the items are switched on, so two icons must appear and the one with tag 2 must stay
    // hidden. The test makes no further setStatusItems() call; the refresh has to come from the
    // posted notification.
    common::PointManager::setEnemyAdventTimeMinusEnabled(2, true);
    common::PointManager::setEnemyAdventMaxUpEnabled(true);
    engine::NotificationCenter::getInstance()->postNotification("sim_item_use");
    EXPECT_TRUE(icons->getChildByTag(1)->isVisible());
    EXPECT_FALSE(icons->getChildByTag(2)->isVisible());
    EXPECT_TRUE(icons->getChildByTag(3)->isVisible());
}

// --- prey countdown ---

TEST_F(MenuLayerTest, CountdownTicksRealSecondsAndPostsTheWaveAtZero) {
    MenuLayer* header = addHeader();
    engine::SpriteFrame* tensBefore = header->getAdventTensDigit()->getSpriteFrame();
    engine::SpriteFrame* onesBefore = header->getAdventOnesDigit()->getSpriteFrame();
    header->adventStartCountDown(60);
    // The digits change at the first tick, not at the start.
    EXPECT_EQ(header->getAdventTensDigit()->getSpriteFrame(), tensBefore);
    EXPECT_EQ(header->getAdventOnesDigit()->getSpriteFrame(), onesBefore);
    EXPECT_TRUE(header->isAdventCountDownRunning());
    EXPECT_TRUE(header->getAdventTimeMinusBtn()->isVisible());
    // 60 is the full interval, so nothing of it has passed yet and the stored time is the present
    // one.
    EXPECT_EQ(DataManager::getInstance()->getEnemyPrevSummonsTime(), now());
    header->adventStartCountDown(20);  // a running countdown is never restarted
    EXPECT_EQ(header->getAdventTimeMinusBtn()->isVisible(), true);

    advance(3.0);
    // 60 - 3 = 57, which also proves that the second start was ignored: a restart from 20 would
    // leave 17 here.
    EXPECT_EQ(header->getAdventTimeLeft(), 57);
    EXPECT_TRUE(shows(header->getAdventTensDigit(), "Advent/Num/emerge_nb5.png"));
    EXPECT_TRUE(shows(header->getAdventOnesDigit(), "Advent/Num/emerge_nb7.png"));

    away(45);  // in the background: the next tick sees the whole gap
    advance(1.0);
    // The 45 seconds away and the tick's own second both count: 57 - 45 - 1 = 11.
    EXPECT_EQ(header->getAdventTimeLeft(), 11);
    EXPECT_TRUE(header->getAdventTimeMinusBtn()->isVisible());
    advance(1.0);
    EXPECT_EQ(header->getAdventTimeLeft(), 10);
    // The button takes ten seconds off, and it is offered only while more than ten are left: still
    // there at 11, gone at 10.
    EXPECT_FALSE(header->getAdventTimeMinusBtn()->isVisible());
    EXPECT_TRUE(shows(header->getAdventTensDigit(), "Advent/Num/emerge_nb1.png"));
    advance(9.0);
    EXPECT_TRUE(shows(header->getAdventTensDigit(), "Advent/Num/emerge_nb0.png"));
    // One second is left here (10 - 9), and the wave must not be announced before zero.
    EXPECT_TRUE(postsNamed("sim_enemy_summon_start").empty());
    advance(1.0);
    EXPECT_EQ(postsNamed("sim_enemy_summon_start").size(), 1u);
    EXPECT_FALSE(header->isAdventCountDownRunning());
    // Further seconds after the end must not post the wave a second time.
    advance(5.0);
    EXPECT_EQ(postsNamed("sim_enemy_summon_start").size(), 1u);
}

// The gap overshoots the end by far (40 seconds against 3601), so the countdown has to end on zero
// or less, not on exactly zero, and still post just once.
TEST_F(MenuLayerTest, ABackgroundLongerThanTheIntervalEndsTheCountdownAtTheFirstTick) {
    MenuLayer* header = addHeader();
    header->adventStartCountDown(40);
    EXPECT_FALSE(header->getAdventTimeMinusBtn()->isVisible());  // not the full interval
    away(3600);
    advance(1.0);
    EXPECT_EQ(postsNamed("sim_enemy_summon_start").size(), 1u);
}

TEST_F(MenuLayerTest, APartCountdownStoresThePreviousSummonsTimeThatRestoresIt) {
    MenuLayer* header = addHeader();
    header->adventStartCountDown(25);
    // With 25 of 60 seconds left, 35 have passed. Storing now - 35 lets a later start work out the
    // same 25 again.
    EXPECT_EQ(DataManager::getInstance()->getEnemyPrevSummonsTime(), now() - 35);
}

TEST_F(MenuLayerTest, TheEnemyAppearItemEndsARunningCountdownWithinASecond) {
    MenuLayer* header = addHeader();
    // Without a running countdown the item must neither start one nor post a wave.
    engine::NotificationCenter::getInstance()->postNotification("sim_item_use_enemy_appear");
    advance(2.0);
    EXPECT_TRUE(postsNamed("sim_enemy_summon_start").empty());  // none was running

    header->adventStartCountDown(60);
    // Stops halfway between two ticks. The item sets the time left to 0 at once, but the wave is
    // posted by the next tick, which the following 0.6 seconds reach (0.5 + 0.6 = 1.1).
    advance(0.5);
    engine::NotificationCenter::getInstance()->postNotification("sim_item_use_enemy_appear");
    EXPECT_EQ(header->getAdventTimeLeft(), 0);
    advance(0.6);
    EXPECT_EQ(postsNamed("sim_enemy_summon_start").size(), 1u);
}

TEST_F(MenuLayerTest, MinusTenSecondsShortensTheCountdownAndItsRestore) {
    // Level 2 counts as past the first play, so the press also opens the recommendation checked at
    // the end.
    DataManager::getInstance()->setMainCharacterLevel(2);
    MenuLayer* header = addHeader();
    header->adventStartCountDown(60);
    advance(35.0);
    ASSERT_EQ(header->getAdventTimeLeft(), 25);
    const int previous = DataManager::getInstance()->getEnemyPrevSummonsTime();
    header->onAdventTimeMinus(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
    EXPECT_EQ(header->getAdventTimeLeft(), 15);
    // The stored time moves back by the same ten seconds as the countdown. 35 seconds had passed,
    // so a restore now counts 45 and gets 60 - 45 = 15, the time left shown. Without this the ten
    // seconds would come back after a restart.
    EXPECT_EQ(DataManager::getInstance()->getEnemyPrevSummonsTime(), previous - 10);
    EXPECT_FALSE(header->getAdventTimeMinusBtn()->isVisible());
    EXPECT_EQ(playedEffects().back(), "Sounds/button01.mp3");
    EXPECT_TRUE(logged("RecommendDialogCreator::createLayer"));
}

// gameClears is the number of clears added for the case, on top of what the store already holds.
struct RecommendCase {
    int level, gameClears;
    bool expectOffer;
};

TEST_F(MenuLayerTest, MinusTenSecondsOffersTheRecommendationOnlyPastTheFirstPlay) {
    // The case without an offer must stay first: clears add up in the store over the loop, and one
    // clear is enough to bring the offer at level 1.
    const RecommendCase cases[] = {{1, 0, false}, {1, 1, true}, {2, 0, true}};
    for (const RecommendCase& c : cases) {
        DataManager::getInstance()->setMainCharacterLevel(c.level);
        for (int i = 0; i < c.gameClears; ++i) DataManager::getInstance()->addTotalGameClear();
        MenuLayer* header = addHeader();
        // Drops the log of the case before, whose offer would otherwise be found again.
        engine::Log::clearCaptured();
        header->onAdventTimeMinus(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
        EXPECT_EQ(logged("RecommendDialogCreator::createLayer"), c.expectOffer)
            << "level " << c.level << " clears " << c.gameClears;
        scene->removeChild(header);
    }
}

// The buttons are hidden, so the handlers are called directly through member pointers rather than
// by a touch.
TEST_F(MenuLayerTest, ThePlatformButtonsStayHiddenAndTheirHandlersSoundAndOpenTheirPage) {
    MenuLayer* header = addHeader();
    ASSERT_NE(header->getAndroidSpecialBtn(), nullptr);
    ASSERT_NE(header->getIosSpecialBtn(), nullptr);
    EXPECT_FALSE(header->getAndroidSpecialBtn()->isVisible());
    EXPECT_FALSE(header->getIosSpecialBtn()->isVisible());

    struct Case {
        void (MenuLayer::*handler)(engine::Ref*, engine::ControlEvent);
        const char* name;
        const char* expectLog;  // null: the page opens outside this process (the offer wall)
    };
    const Case cases[] = {{&MenuLayer::onAndroidSpecial, "android", nullptr},
                          {&MenuLayer::onIosSpecial, "ios", "ReservationPrivilegeDialogCreator::createLayer"}};
    for (const Case& c : cases) {
        engine::Log::clearCaptured();
        // Taken before the call, so the check proves exactly one new sound and not just that the
        // last one matches.
        const std::size_t played = playedEffects().size();
        (header->*c.handler)(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
        ASSERT_EQ(playedEffects().size(), played + 1) << c.name;
        EXPECT_EQ(playedEffects().back(), "Sounds/button00.mp3") << c.name;
        if (c.expectLog) {
            EXPECT_TRUE(logged(c.expectLog)) << c.name;
        }
    }
}

// --- scratch lives ---

TEST_F(MenuLayerTest, AScratchStartsARecoveryThatCountsDownToAFullLife) {
    addDialogContainer();
    MenuLayer* header = addHeader();
    // Starts from the full five lives. Using one makes it four and begins a period of 600 seconds
    // at this moment.
    header->onScratch(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
    EXPECT_EQ(DataManager::getInstance()->getScratchLife(), 4);
    EXPECT_EQ(DataManager::getInstance()->getScratchPrevPlayTime(), now());
    EXPECT_EQ(DataManager::getInstance()->getTotalScratch(), 1);
    EXPECT_EQ(visibleLives(header), 4);
    EXPECT_TRUE(header->isScratchCountDownRunning());
    advance(1.0);
    EXPECT_EQ(header->getScratchTimeLabel()->getString(), "09 : 59");
    // 1 + 598 = 599 seconds have passed, so one is left; the next tick completes the 600 and gives
    // the life back.
    advance(598.0);
    EXPECT_EQ(header->getScratchTimeLabel()->getString(), "00 : 01");
    advance(1.0);
    EXPECT_EQ(DataManager::getInstance()->getScratchLife(), 5);
    EXPECT_EQ(visibleLives(header), 5);
    EXPECT_EQ(header->getScratchTimeLabel()->getString(), "00 : 00");
    EXPECT_FALSE(header->isScratchCountDownRunning());
    // With the lives full again no new period may begin, so the label has to stay at zero.
    advance(5.0);
    EXPECT_EQ(header->getScratchTimeLabel()->getString(), "00 : 00");
}

TEST_F(MenuLayerTest, APeriodEndingAtATickGivesALifeShowsZeroAndStartsTheNextPeriod) {
    // 590 of the 600 seconds are over, which leaves 10.
    storeScratch(3, now() - 590);
    MenuLayer* header = addHeader();
    ASSERT_EQ(header->getScratchTimeLeft(), 10);
    advance(9.0);
    EXPECT_EQ(header->getScratchTimeLabel()->getString(), "00 : 01");
    advance(1.0);
    EXPECT_EQ(DataManager::getInstance()->getScratchLife(), 4);
    EXPECT_EQ(visibleLives(header), 4);
    EXPECT_EQ(header->getScratchTimeLabel()->getString(), "00 : 00");
    EXPECT_TRUE(logged("スクラッチ１回復. unschedule:4"));
    // The start moves on by one whole period: ten seconds ago it was 590 back, so 600 later is the
    // present moment.
    EXPECT_EQ(DataManager::getInstance()->getScratchPrevPlayTime(), now());
    EXPECT_TRUE(header->isScratchCountDownRunning());
    advance(1.0);
    // The new period of 600 seconds shows up only at the next tick, as 599; the tick that ended
    // the old one showed zero.
    EXPECT_EQ(header->getScratchTimeLabel()->getString(), "09 : 59");
    EXPECT_EQ(DataManager::getInstance()->getScratchLife(), 4);
}

TEST_F(MenuLayerTest, WithoutLivesTheScratchButtonOnlySounds) {
    DataManager::getInstance()->setScratchLife(0);
    // With the last play at this moment entry has no period to credit, so the lives are still 0 at
    // the press.
    DataManager::getInstance()->setScratchPrevPlayTime(now());
    MenuLayer* header = addHeader();
    header->onScratch(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
    EXPECT_EQ(playedEffects().back(), "Sounds/button00.mp3");
    EXPECT_EQ(DataManager::getInstance()->getScratchLife(), 0);
    EXPECT_EQ(DataManager::getInstance()->getTotalScratch(), 0);
}

// expectPreviousShift is how many seconds entry must add to the stored play time. It is negative
// when that time lay in the future.
struct EntryCase {
    const char* what;
    int lives, secondsSincePlay;
    int expectLives, expectCountdown, expectPreviousShift;
};

TEST_F(MenuLayerTest, EnteringCreditsWholePeriodsOnceAndStartsTheRestOfThePeriod) {
    // In the first case 1300 = 2 * 600 + 100: two lives are added, the start moves on by 1200 and
    // 600 - 100 = 500 seconds remain. A start 900 seconds ahead is pulled back to the present,
    // which gives a whole period. In the last case 100000 holds 166 periods, 99600 seconds; the
    // lives stop at 5, but the start still moves by all of them.
    const EntryCase cases[] = {
        {"2 lives 1300 s after the last play", 2, 1300, 4, 500, 1200},
        {"exactly one period", 3, 600, 4, 600, 600},
        {"part of a period", 1, 250, 1, 350, 0},
        {"a clock set back credits nothing", 2, -900, 2, 600, -900},
        {"long away fills the lives", 0, 100000, 5, 0, 99600},
    };
    for (const EntryCase& c : cases) {
        const int start = now();
        storeScratch(c.lives, start - c.secondsSincePlay);
        MenuLayer* header = addHeader();
        EXPECT_EQ(DataManager::getInstance()->getScratchLife(), c.expectLives) << c.what;
        EXPECT_EQ(visibleLives(header), c.expectLives) << c.what;
        EXPECT_EQ(header->isScratchCountDownRunning(), c.expectLives < 5) << c.what;
        // With full lives no countdown runs, so the seconds left have no expected value.
        if (c.expectLives < 5) {
            EXPECT_EQ(header->getScratchTimeLeft(), c.expectCountdown) << c.what;
        }
        EXPECT_EQ(DataManager::getInstance()->getScratchPrevPlayTime(),
                  start - c.secondsSincePlay + c.expectPreviousShift)
            << c.what;
        scene->removeChild(header);
    }
}

// Entry credits two lives and moves the stored start on by 1200, to 100 seconds ago. After 100
// more seconds 200 of the period are over and 400 remain. Had the old start been kept, the second
// entry would count 1400 seconds and credit again.
TEST_F(MenuLayerTest, ARelaunchDoesNotCreditTheSameLivesAgain) {
    storeScratch(2, now() - 1300);
    MenuLayer* first = addHeader();
    ASSERT_EQ(DataManager::getInstance()->getScratchLife(), 4);
    scene->removeChild(first);
    relaunchStore();
    away(100);
    MenuLayer* second = addHeader();
    EXPECT_EQ(DataManager::getInstance()->getScratchLife(), 4);
    EXPECT_EQ(second->getScratchTimeLeft(), 400);
}

// left is the countdown at the moment of leaving, and away is the whole time until the first tick
// after the return.
struct AwayCase {
    const char* what;
    int lives, left, away;
    int expectLives, expectLeft;
};

TEST_F(MenuLayerTest, ReturningFromTheBackgroundCreditsEveryLifeThatCameDue) {
    // The first life is due after left seconds and further ones follow 600 apart. 650 away with
    // 100 left gives one life and 550 seconds of the next period, so 50 remain. 1300 away gives
    // three lives, at 100, 700 and 1300, and a fresh 600.
    const AwayCase cases[] = {
        {"650 s away with 100 s left", 3, 100, 650, 4, 50},
        {"150 s away with 100 s left", 3, 100, 150, 4, 550},
        {"9 s away with 10 s left", 3, 10, 9, 3, 1},
        {"1300 s away with 100 s left", 1, 100, 1300, 4, 600},
        {"long away", 1, 100, 5000, 5, 0},
    };
    for (const AwayCase& c : cases) {
        // A recovery period that began 600 - left seconds ago.
        storeScratch(c.lives, now() - (600 - c.left));
        MenuLayer* header = addHeader();
        ASSERT_EQ(header->getScratchTimeLeft(), c.left) << c.what;
        const int previous = DataManager::getInstance()->getScratchPrevPlayTime();
        // The last second is played as a normal tick, because it is the tick that sees the gap.
        // Together they make exactly c.away seconds.
        away(c.away - 1);
        advance(1.0);
        EXPECT_EQ(DataManager::getInstance()->getScratchLife(), c.expectLives) << c.what;
        EXPECT_EQ(visibleLives(header), c.expectLives) << c.what;
        if (c.expectLives < 5) {
            EXPECT_EQ(header->getScratchTimeLeft(), c.expectLeft) << c.what;
            // The previous play time stays the start of the period under way.
            EXPECT_EQ(now() - DataManager::getInstance()->getScratchPrevPlayTime(), 600 - c.expectLeft) << c.what;
        } else {
            EXPECT_FALSE(header->isScratchCountDownRunning()) << c.what;
            // The start must have moved on although the lives are full; by how much is left open
            // here.
            EXPECT_GT(DataManager::getInstance()->getScratchPrevPlayTime(), previous) << c.what;
        }
        scene->removeChild(header);
    }
}

}  // namespace
}  // namespace mainscreentest
