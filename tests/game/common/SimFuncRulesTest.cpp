/*
 * Checks the rules that SimFunc derives from stored progress: prey timing and drops, completion
 * rates, quest clearing, badges, item texts, the daily bonus and the scratch notification. Tests
 * first write switches and counters through PointManager and DataManager, then compare a return
 * value or the captured log. Quest tests build their own quest maps, and the badge test replaces
 * the content files to fix the list of ids. The clock is set by hand, so day changes do not depend
 * on the machine running the tests.
 */
#include <string>

#include "Common/CommFunc.h"
#include "Common/DataManager.h"
#include "Common/PointManager.h"
#include "Common/SimFunc.h"
#include "engine/base/Log.h"
#include "engine/base/Seams.h"
#include "game/common/GameDataFixture.h"

using common::DataManager;
using common::PointManager;
using common::SimFunc;
using engine::Value;
using gametest::map;
using gametest::vec;

namespace {

// Adds nothing to the shared fixture; the name only groups the tests below.
class SimFuncRulesTest : public gametest::GameDataFixture {};

TEST_F(SimFuncRulesTest, PreyIntervalAndMaximumFollowTheItems) {
    // Indexed by the number of items switched on: each one takes 10 off the base of 60, so three
    // leave 30.
    const int intervals[] = {60, 50, 40, 30};
    for (int on = 0; on <= 3; ++on) {
        // Turns on slots 1 to on and turns the others off, so a pass does not depend on the one
        // before it.
        for (int n = 1; n <= 3; ++n) PointManager::setEnemyAdventTimeMinusEnabled(n, n <= on);
        EXPECT_EQ(SimFunc::getEnemySummonsInterval(), intervals[on]) << on << " items on";
    }
    EXPECT_EQ(SimFunc::getEnemySummonsMax(), 8);
    PointManager::setEnemyAdventMaxUpEnabled(true);
    EXPECT_EQ(SimFunc::getEnemySummonsMax(), 12);
}

TEST_F(SimFuncRulesTest, DropCountsDoubleWithTheItem) {
    const int counts[] = {1, 5, 10};
    for (bool doubled : {false, true}) {
        PointManager::setExpItemMaxUpEnabled(doubled);
        for (int count : counts) EXPECT_EQ(SimFunc::getExpItemEnemyDroppedCount(count), doubled ? 2 * count : count);
        // Without an argument the count behaves as 1, which doubles to 2.
        EXPECT_EQ(SimFunc::getExpItemEnemyDroppedCount(), doubled ? 2 : 1);
    }
}

TEST_F(SimFuncRulesTest, CompletionRatesRoundInSinglePrecision) {
    struct Case {
        int counted, total, rate;
    };
    // The product is cut down, not rounded to nearest, and float error shows. The nearest float to
    // 0.53 lies slightly below it, so times 100 gives about 52.999996 and the rate is 52; 59 of
    // 100 becomes 58 the same way. Doing the sum in double or in whole numbers would change these
    // results. A total of 0 gives 0 instead of a division by zero.
    const Case cases[] = {{53, 100, 52}, {59, 100, 58}, {1, 3, 33}, {2, 3, 66}, {12, 12, 100}, {0, 0, 0}, {0, 9, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(SimFunc::completionRate(c.counted, c.total), c.rate) << c.counted << "/" << c.total;
    }
}

TEST_F(SimFuncRulesTest, CompletionCountsStartingFormsAndCommonPrey) {
    useOwnContent();
    auto form = [](int level, const char* key) {
        return map({{"no", Value(level)}, {"level", Value(level)}, {"key", Value(key)}, {"name", Value(key)}});
    };
    // Four forms, two of which count before anything is stored, give 50. Marking "3" as owned
    // makes it three of four, so 75.
    writeContent("gameInfo/AllCharacters.plist",
                 map({{"MainCharacters", vec({form(0, "egg"), form(1, "1"), form(2, "2"), form(3, "3")})},
                      {"SubCharacters", vec({})}}));
    auto prey = [](const char* key, const char* rarity) {
        return map({{"key", Value(key)}, {"rarity", Value(rarity)}, {"no", Value(1)}});
    };
    // One prey of each rarity. One of three counts at first, giving 33, and storing "c" makes it
    // two of three, cut down to 66.
    writeContent("gameInfo/PicBookEnemyCharacter.plist",
                 vec({prey("a", "nomal"), prey("b", "rare"), prey("c", "sp_rare")}));

    EXPECT_EQ(SimFunc::getMainCharacterCompleteRate(), 50);
    DataManager::getInstance()->setHaveMainCharacter("3", true);
    EXPECT_EQ(SimFunc::getMainCharacterCompleteRate(), 75);
    EXPECT_EQ(SimFunc::getEnemyCharacterCompleteRate(), 33);
    DataManager::getInstance()->setHaveEnemy("c", true);
    EXPECT_EQ(SimFunc::getEnemyCharacterCompleteRate(), 66);

    // An empty list makes the total 0, and the rate must then be 0 even though "c" is still stored
    // as owned.
    writeContent("gameInfo/PicBookEnemyCharacter.plist", vec({}));
    EXPECT_EQ(SimFunc::getEnemyCharacterCompleteRate(), 0);
}

// count is a Value because its type depends on the condition: a number for thresholds and rates,
// an item name for ITEM_PURCHASED.
engine::ValueMap quest(const char* condition, const Value& count) {
    return map({{"clear_condition", map({{"condition", Value(condition)}, {"count", count}})},
                {"present_item", map({{"item", Value("ItemNo0")}, {"count", Value(1)}})}})
        .asValueMap();
}

TEST_F(SimFuncRulesTest, QuestClearTable) {
    auto* data = DataManager::getInstance();
    // Brings the counters to known values, so the table can test each side of a limit: 3 launches
    // clear a count of 3 but not 4, and 50 EXP items clear 50 but not 51.
    for (int i = 0; i < 3; ++i) data->addTotalAppLaunch();
    for (int i = 0; i < 2; ++i) data->addTotalScratch();
    for (int i = 0; i < 50; ++i) data->addTotalExpItem();
    data->addTotalPicBookSnsShared();

    struct Case {
        const char* condition;
        Value count;
        bool cleared;
    };
    // The two completion conditions take the current rate as their count, so the rows keep working
    // if the sample pack grows; one more than the prey rate must fail. FRIEND_INVITE fails even
    // with a count of 0, which shows that an unhandled condition is not treated as a threshold
    // already reached.
    const Case cases[] = {
        {"APP_LAUNCH", Value(3), true},
        {"APP_LAUNCH", Value(4), false},
        {"MINI_GAME_PLAY", Value(2), true},
        {"MINI_GAME_PLAY", Value(3), false},
        {"EXP_ITEM_GET_COUNT", Value(50), true},
        {"EXP_ITEM_GET_COUNT", Value(51), false},
        {"PIC_BOOK_SNS_SHARE", Value(1), true},
        {"GAME_CLEAR", Value(1), false},
        {"GAME_CLEAR", Value(0), true},
        // The sample pack: all common prey are counted from the start.
        {"ENEMY_COMPLETE", Value(SimFunc::getEnemyCharacterCompleteRate()), true},
        {"ENEMY_COMPLETE", Value(SimFunc::getEnemyCharacterCompleteRate() + 1), false},
        {"MAIN_CHARACTER_COMPLETE", Value(SimFunc::getMainCharacterCompleteRate()), true},
        {"MAIN_CHARACTER_COMPLETE", Value(100), false},
        {"ITEM_PURCHASED", Value("advent_time_minus"), true},
        {"ITEM_PURCHASED", Value("advent_max_up"), true},
        {"ITEM_PURCHASED", Value("exp_item_max_up"), true},
        {"ITEM_PURCHASED", Value("ad_delete"), true},
        {"ITEM_PURCHASED", Value("enemy_advent_item"), false},
        {"ITEM_PURCHASED", Value("anything"), false},
        {"FRIEND_INVITE", Value(0), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SimFunc::clearedQuest(quest(c.condition, c.count)), c.cleared)
            << c.condition << " " << c.count.asString();
    }
    // Must come after the table, because the row that expects GAME_CLEAR 1 to fail relies on there
    // being no game clear yet.
    data->addTotalGameClear();
    EXPECT_TRUE(SimFunc::clearedQuest(quest("GAME_CLEAR", Value(1))));
}

TEST_F(SimFuncRulesTest, QuestIdJoinsConditionAndCount) {
    // The id doubles as the badge key, so it has to stay distinct per quest; a text count is
    // joined just like a number.
    EXPECT_EQ(SimFunc::questId(quest("APP_LAUNCH", Value(3))), "APP_LAUNCH_3");
    EXPECT_EQ(SimFunc::questId(quest("ITEM_PURCHASED", Value("ad_delete"))), "ITEM_PURCHASED_ad_delete");
}

TEST_F(SimFuncRulesTest, NewlyClearedQuestsAreAnnouncedOnceUntilTheBadgeReset) {
    useOwnContent();
    // Three quests: one reachable with a single launch, one cleared from the start, and one that
    // needs five launches and stays uncleared throughout.
    writeContent("gameInfo/Quest.plist",
                 vec({Value(quest("APP_LAUNCH", Value(1))), Value(quest("ITEM_PURCHASED", Value("ad_delete"))),
                      Value(quest("APP_LAUNCH", Value(5)))}));
    writeContent("gameInfo/Stories.plist", vec({map({{"key", Value("story_a")}})}));
    writeContent(
        "gameInfo/AllCharacters.plist",
        map({{"MainCharacters",
              vec({map({{"no", Value(1)}, {"level", Value(1)}, {"key", Value("1")}, {"name", Value("one")}})})},
             {"SubCharacters", vec({})}}));
    writeContent("gameInfo/PicBookEnemyCharacter.plist",
                 vec({map({{"key", Value("nomal_a")}, {"rarity", Value("nomal")}, {"no", Value(1)}})}));

    // The return value reports whether something was newly cleared, and the badge of that quest is
    // set in the same call.
    EXPECT_TRUE(SimFunc::checkClearQuest());  // ITEM_PURCHASED is cleared from the start
    EXPECT_TRUE(SimFunc::getBatchList("ITEM_PURCHASED_ad_delete"));
    EXPECT_FALSE(SimFunc::getBatchList("APP_LAUNCH_1"));
    // The quest is still cleared, but its badge is already set, so it no longer counts as new.
    EXPECT_FALSE(SimFunc::checkClearQuest());

    DataManager::getInstance()->addTotalAppLaunch();
    EXPECT_TRUE(SimFunc::checkClearQuest());
    EXPECT_TRUE(SimFunc::getBatchList("APP_LAUNCH_1"));
    EXPECT_FALSE(SimFunc::checkClearQuest());

    // Sets one badge each for a story, a character and a prey, so that the reset can be seen to
    // reach beyond quests.
    for (const char* id : {"story_a", "1", "nomal_a"}) SimFunc::setBatchList(id, true);
    engine::Log::clearCaptured();
    SimFunc::createBatchList();
    // The reset goes through quests, stories, characters and prey, in file order within each
    // group. APP_LAUNCH_5 is listed although its badge was never set, so the reset covers the
    // known ids and not just the active ones.
    const std::vector<std::string> expected = {"SimFunc::setBatchList [APP_LAUNCH_1]",
                                               "SimFunc::setBatchList [ITEM_PURCHASED_ad_delete]",
                                               "SimFunc::setBatchList [APP_LAUNCH_5]",
                                               "SimFunc::setBatchList [story_a]",
                                               "SimFunc::setBatchList [1]",
                                               "SimFunc::setBatchList [nomal_a]"};
    std::vector<std::string> resets;
    for (const std::string& line : engine::Log::captured()) {
        // rfind with position 0 matches only at the start of the line, so this is a prefix test
        // that leaves other log output out of the comparison.
        if (line.rfind("SimFunc::setBatchList", 0) == 0) resets.push_back(line);
    }
    EXPECT_EQ(resets, expected);
    for (const char* id : {"APP_LAUNCH_1", "story_a", "1", "nomal_a"}) EXPECT_FALSE(SimFunc::getBatchList(id)) << id;
    // The launch count and the quests are unchanged, yet with the badges gone the cleared quests
    // count as new once more, for a single call.
    EXPECT_TRUE(SimFunc::checkClearQuest());
    EXPECT_FALSE(SimFunc::checkClearQuest());
}

TEST_F(SimFuncRulesTest, ItemUsedTextFallsBackForUnknownTypes) {
    // Type 2 has a text in the content, while type 7 has none and gets the built-in sentence. The
    // log line tells which branch ran.
    EXPECT_EQ(SimFunc::getItemUsedText(2).asString(), "Prey now drop twice as many EXP items.");
    EXPECT_TRUE(engine::Log::capturedContains("キーありました"));
    EXPECT_EQ(SimFunc::getItemUsedText(7).asString(), "アイテムを使いました");
    EXPECT_TRUE(engine::Log::capturedContains("キーがない。。。"));
}

TEST_F(SimFuncRulesTest, DailyBonusOpensOncePerLocalDay) {
    // 2025-01-05 23:59:50 in a zone nine hours east of UTC.
    engine::LocalTime::setUtcOffset(9 * 3600);
    // The value is 14:59:50 UTC, and the nine-hour offset makes it ten seconds before local
    // midnight. In UTC the later step of 15 seconds would stay on the same day, so a check based
    // on UTC would fail this test.
    engine::WallClock::set(1736089190);
    SimFunc::checkDailyBonus();
    EXPECT_TRUE(engine::Log::capturedContains("DailyBonusDialog::init"));

    // Marks the bonus as received. Until the local date changes, the next check must not open the
    // dialog again.
    DataManager::getInstance()->setGrantDailyBonus(true);
    engine::Log::clearCaptured();
    SimFunc::checkDailyBonus();
    EXPECT_FALSE(engine::Log::capturedContains("DailyBonusDialog::init"));

    // Local time becomes 00:00:05 on the next day, and the earlier grant no longer holds.
    engine::WallClock::advance(15);  // past local midnight
    SimFunc::checkDailyBonus();
    EXPECT_TRUE(engine::Log::capturedContains("DailyBonusDialog::init"));
}

TEST_F(SimFuncRulesTest, ScratchRecoveryNotificationCountsWholePeriods) {
    struct Case {
        int lives;
        const char* delayLine;  // nullptr: nothing scheduled
    };
    // Each life missing from 5 adds 600 seconds: 2 lives lack three, so 1800, and 0 lives lack
    // five, so 3000. At 5, or above it at 6, nothing is missing and no delay may be logged.
    const Case cases[] = {{5, nullptr}, {6, nullptr}, {2, "1800秒後に通知"}, {0, "3000秒後に通知"}};
    for (const Case& c : cases) {
        DataManager::getInstance()->setScratchLife(c.lives);
        engine::Log::clearCaptured();
        SimFunc::setLocalNotification();
        EXPECT_TRUE(engine::Log::capturedContains("スクラッチのライフ:" + std::to_string(c.lives)));
        if (c.delayLine) {
            EXPECT_TRUE(engine::Log::capturedContains(c.delayLine)) << c.lives;
            EXPECT_TRUE(engine::Log::capturedContains("SimFunc::setLocalNotification")) << c.lives;
        } else {
            // Searches for the part that the delay lines share, so a notification with an
            // unexpected number of seconds is caught as well.
            EXPECT_FALSE(engine::Log::capturedContains("秒後に通知")) << c.lives;
        }
    }
}

}  // namespace
