// The rules over stored values: elapsed times, the daily key, the analytics call and the review status.
#include <nlohmann/json.hpp>

#include "Tallix/Tallix.h"
#include "game/common/DataManagerFixture.h"

namespace {
using testsupport::DataManagerTest;

// One row of the table: when the last tick was stored, how many items shorten the interval, and
// the elapsed seconds expected.
struct SummonElapsed {
    const char* label;
    bool tickStored;
    int tickOffset;  // stored tick relative to now
    int shorteningItems;
    int expected;
};

// GoogleTest finds this by argument type and prints the label in failure messages instead of the
// raw bytes of the row.
void PrintTo(const SummonElapsed& c, std::ostream* os) { *os << c.label; }

class SummonTimeLeftTest : public DataManagerTest, public ::testing::WithParamInterface<SummonElapsed> {};

TEST_P(SummonTimeLeftTest, IsElapsedClampedToTheIntervalAndOneWhenTheClockWentBack) {
    const SummonElapsed& c = GetParam();
    for (int item = 1; item <= c.shorteningItems; ++item) data().setEnemyAdventTimeMinusEnabled(item, true);
    if (c.tickStored) {
        // The setter stores the current time, so the clock is moved to the moment of the tick and
        // then back to now.
        engine::WallClock::set(kNow + c.tickOffset);
        data().setSummonCountDownLatestTime();
        engine::WallClock::set(kNow);
    }
    EXPECT_EQ(data().getSummonTimeLeft(), c.expected);
}

// The result is the elapsed time, capped at 60 seconds without items, 40 with two and 30 with
// three. With two items, 45 seconds therefore give 40 while 35 stay 35. A tick 5 seconds in the
// future gives 1, and no tick at all gives 0. The labels become test names, so they have to be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, SummonTimeLeftTest,
    ::testing::Values(SummonElapsed{"neverTicked", false, 0, 0, 0}, SummonElapsed{"justTicked", true, 0, 0, 0},
                      SummonElapsed{"within", true, -59, 0, 59}, SummonElapsed{"atInterval", true, -60, 0, 60},
                      SummonElapsed{"pastInterval", true, -100, 0, 60}, SummonElapsed{"clockSetBack", true, 5, 0, 1},
                      SummonElapsed{"twoItemsShorten", true, -45, 2, 40},
                      SummonElapsed{"twoItemsWithin", true, -35, 2, 35},
                      SummonElapsed{"threeItems", true, -100, 3, 30}),
    [](const ::testing::TestParamInfo<SummonElapsed>& row) { return std::string(row.param.label); });

TEST_F(DataManagerTest, ScratchTimeLeftHasNoUpperBound) {
    // Unlike the summon time, a long wait is returned in full: 30 days give 2592000 seconds. A
    // tick in the future still gives 1.
    const std::pair<int, int> cases[] = {{-4000, 4000}, {-600, 600}, {0, 0}, {5, 1}, {-86400 * 30, 86400 * 30}};
    for (const auto& [offset, expected] : cases) {
        engine::WallClock::set(kNow + offset);
        data().setScratchCountDownLatestTime();
        engine::WallClock::set(kNow);
        EXPECT_EQ(data().getScratchTimeLeft(), expected) << offset;
    }
}

struct DailyKey {
    int utcOffset;
    int64_t time;
    const char* key;
};

void PrintTo(const DailyKey& c, std::ostream* os) { *os << c.key << " at " << c.time << "+" << c.utcOffset; }

class DailyBonusKeyTest : public DataManagerTest, public ::testing::WithParamInterface<DailyKey> {};

// The key is built from the local date at the time of the call. Nine hours east, 1736002799 is
// 23:59:59 on 4 January, and one second later the key names 5 January. Ten hours west the same
// moment is 04:59:59, still 4 January.
TEST_P(DailyBonusKeyTest, IsTheUnpaddedLocalDate) {
    const DailyKey& c = GetParam();
    engine::LocalTime::setUtcOffset(c.utcOffset);
    engine::WallClock::set(c.time);
    data().setGrantDailyBonus(true);
    EXPECT_EQ(stored(c.key), "1");
    EXPECT_TRUE(data().isGrantDailyBonus());
    EXPECT_TRUE(engine::Log::capturedContains(std::string("デイリーボーナス付与したかチェック:") + c.key));
}

// 1736002799 is 2025-01-04 14:59:59 UTC; 1709899200 is 2024-03-08 12:00:00 UTC.
INSTANTIATE_TEST_SUITE_P(Table, DailyBonusKeyTest,
                         ::testing::Values(DailyKey{0, 1709899200, "sim_daily_bonus_2024-3-8"},
                                           DailyKey{9 * 3600, 1736002799, "sim_daily_bonus_2025-1-4"},
                                           DailyKey{9 * 3600, 1736002800, "sim_daily_bonus_2025-1-5"},
                                           DailyKey{-10 * 3600, 1736002799, "sim_daily_bonus_2025-1-4"},
                                           DailyKey{0, 1704067199, "sim_daily_bonus_2023-12-31"}));

TEST_F(DataManagerTest, DailyBonusIsDueAgainAfterLocalMidnightAndOldDaysStay) {
    engine::LocalTime::setUtcOffset(9 * 3600);
    engine::WallClock::set(1736002799);  // 23:59:59 local on 2025-1-4
    data().setGrantDailyBonus(true);
    EXPECT_TRUE(data().isGrantDailyBonus());
    engine::WallClock::advance(1);
    // The first check has logged a line too; without clearing, the exact comparison below would
    // find two.
    engine::Log::clearCaptured();
    // Nothing resets the flag at midnight. The new date gives a new key that was never written,
    // and the old key keeps its "1".
    EXPECT_FALSE(data().isGrantDailyBonus());
    EXPECT_EQ(engine::Log::captured(),
              std::vector<std::string>{"デイリーボーナス付与したかチェック:sim_daily_bonus_2025-1-5"});
    EXPECT_EQ(stored("sim_daily_bonus_2025-1-4"), "1");
}

// The analytics stub logs its call; a sink sees the line while the call is made.
TEST_F(DataManagerTest, ReceivedQuestPresentIsReportedBeforeTheFlagIsStored) {
    std::string storedDuringEvent;
    engine::Log::setSink([&](const std::string& line) {
        // The store is read at the moment the event line is logged, which shows the order of the
        // two steps.
        if (line.rfind("GoogleAnalytics::trackEvent", 0) == 0)
            storedDuringEvent = stored("sim_quest_item_received_APP_LAUNCH_3");
    });
    data().setQuestItemReceived("APP_LAUNCH_3", true);
    EXPECT_EQ(engine::Log::captured(),
              std::vector<std::string>{"GoogleAnalytics::trackEvent Quest QuestPresentReceived APP_LAUNCH_3 0"});
    // "<unset>" shows that the flag was not yet written when the event went out. An empty text
    // would mean that the sink never saw the event.
    EXPECT_EQ(storedDuringEvent, "<unset>");
    EXPECT_EQ(stored("sim_quest_item_received_APP_LAUNCH_3"), "1");
}

TEST_F(DataManagerTest, ClearingAQuestFlagSendsNothing) {
    data().setQuestItemReceived("APP_LAUNCH_3", true);
    // Setting the flag has reported an event; it is cleared away so that the empty log below
    // speaks for the second call alone.
    engine::Log::clearCaptured();
    data().setQuestItemReceived("APP_LAUNCH_3", false);
    EXPECT_TRUE(engine::Log::captured().empty());
    EXPECT_EQ(stored("sim_quest_item_received_APP_LAUNCH_3"), "0");
    EXPECT_FALSE(data().isQuestItemReceived("APP_LAUNCH_3"));
}

TEST_F(DataManagerTest, ReviewStatusIsNeverInReviewButIsLogged) {
    EXPECT_FALSE(data().isAppStatusInReview());
    // With no configuration loaded, the status in the log line is -99.
    EXPECT_EQ(engine::Log::captured(), std::vector<std::string>{"DataManager::isAppStatusInReview status[-99]"});
}

TEST_F(DataManagerTest, ReviewStatusIsNeverInReviewWhateverTheConfigurationSays) {
    for (const char* status : {"0", "1", "2", "3"}) {
        // Drops the status of the previous pass before the next one is set.
        Tallix::reset();
        Tallix::setJsonData(nlohmann::json{{"release_status", status}});
        engine::Log::clearCaptured();
        EXPECT_FALSE(data().isAppStatusInReview()) << status;
        EXPECT_EQ(engine::Log::captured(),
                  std::vector<std::string>{std::string("DataManager::isAppStatusInReview status[") + status + "]"});
    }
}

TEST_F(DataManagerTest, AdDeletedCheckLogsOnEveryCall) {
    // Called only for its log line. The setter in between logs nothing, so exactly two lines
    // remain.
    data().isAdDeleted();
    data().setAdDeleted(true);
    EXPECT_TRUE(data().isAdDeleted());
    EXPECT_EQ(engine::Log::captured(),
              (std::vector<std::string>{"DataManager::isAdDeleted", "DataManager::isAdDeleted"}));
}
}  // namespace
