// Every stored key: its default on a fresh install, its spelling in the store, and its round trip.
#include <functional>

#include "engine/base/AutoreleasePool.h"
#include "game/common/DataManagerFixture.h"

namespace {
using common::DataManager;
using engine::Value;
using testsupport::DataManagerTest;

// One row of the table of defaults. Results are wrapped in engine::Value so that numbers, flags
// and texts fit into the same column.
struct FreshDefault {
    // Becomes part of the test name through the generator at the end of the table, so it must be
    // unique and may contain only letters, digits and underscores.
    const char* label;
    // Takes the manager as a parameter because the table is built before any test runs; the getter
    // is called only inside the test, after SetUp() has prepared the store and the clock.
    std::function<Value(DataManager&)> read;
    Value expected;
};

// GoogleTest finds this function through the type of its argument and uses it in messages; without
// it a failing row would be shown as raw bytes.
void PrintTo(const FreshDefault& c, std::ostream* os) { *os << c.label; }

// GoogleTest builds a new fixture for each row, so SetUp() runs again and pins the clock before
// each default is read.
class FreshInstallTest : public DataManagerTest, public ::testing::WithParamInterface<FreshDefault> {};

// Nothing is written beforehand, so the value has to come from the getter's own fallback.
TEST_P(FreshInstallTest, ReadsTheDefault) { EXPECT_EQ(GetParam().read(data()), GetParam().expected); }

// Pastes the getter call behind "d." and wraps its result. The rows for the form key and the music
// path write out their lambda instead and return the result as it comes.
#define READ(expr) [](DataManager& d) { return Value(d.expr); }

// Most defaults are zero or false, so the others deserve attention: level 1, form key "1" as text,
// five scratch lives, music and effects on, and "stop" as the music path. The two tick rows expect
// 1736002799, the pinned clock: with nothing stored, these getters answer the current time, not 0.
// Form "1" is the current form and yet not recorded as owned.
INSTANTIATE_TEST_SUITE_P(
    Table, FreshInstallTest,
    ::testing::Values(FreshDefault{"level", READ(getMainCharacterLevel()), Value(1)},
                      FreshDefault{"formKey", [](DataManager& d) { return d.getMainCharacterKey(); }, Value("1")},
                      FreshDefault{"exp", READ(getCurrentExp()), Value(0)},
                      FreshDefault{"prevSummons", READ(getEnemyPrevSummonsTime()), Value(0)},
                      FreshDefault{"summonTick", READ(getSummonCountDownLatestTime()), Value(1736002799)},
                      FreshDefault{"scratchTick", READ(getScratchCountDownLatestTime()), Value(1736002799)},
                      FreshDefault{"summonElapsed", READ(getSummonTimeLeft()), Value(0)},
                      FreshDefault{"scratchElapsed", READ(getScratchTimeLeft()), Value(0)},
                      FreshDefault{"scratchLife", READ(getScratchLife()), Value(5)},
                      FreshDefault{"scratchPrevPlay", READ(getScratchPrevPlayTime()), Value(0)},
                      FreshDefault{"subStory", READ(openedSubStory()), Value(0)},
                      FreshDefault{"evolutionChoiced", READ(getEvolutionChoiced()), Value(0)},
                      FreshDefault{"totalAppLaunch", READ(getTotalAppLaunch()), Value(0)},
                      FreshDefault{"totalScratch", READ(getTotalScratch()), Value(0)},
                      FreshDefault{"totalExpItem", READ(getTotalExpItem()), Value(0)},
                      FreshDefault{"totalGameClear", READ(getTotalGameClear()), Value(0)},
                      FreshDefault{"totalShared", READ(getTotalPicBookSnsShared()), Value(0)},
                      FreshDefault{"oldPoints", READ(getPointCount()), Value(0)},
                      FreshDefault{"appCStatus", READ(getAppCInitializedStatus()), Value(0)},
                      FreshDefault{"inReview", READ(isAppStatusInReview()), Value(false)},
                      FreshDefault{"reviewed", READ(isReviewed()), Value(false)},
                      FreshDefault{"bgm", READ(isBgmEnable()), Value(true)},
                      FreshDefault{"se", READ(isSeEnable()), Value(true)},
                      FreshDefault{"cleared", READ(isNowGameCleared()), Value(false)},
                      FreshDefault{"privilege", READ(receivedReservationPrivilege()), Value(false)},
                      FreshDefault{"adDeleted", READ(isAdDeleted()), Value(false)},
                      FreshDefault{"adventMaxUp", READ(isEnemyAdventMaxUpEnabled()), Value(false)},
                      FreshDefault{"expItemMaxUp", READ(isExpItemMaxUpEnabled()), Value(false)},
                      FreshDefault{"height", READ(getDeviceDefaultHeight()), Value(1136.0f)},
                      FreshDefault{"bgmPath", [](DataManager& d) { return d.getPlayingBgmPath(); }, Value("stop")},
                      FreshDefault{"haveForm", READ(haveMainCharacter("1")), Value(false)},
                      FreshDefault{"haveEnemy", READ(haveEnemy("nomal_1")), Value(false)},
                      FreshDefault{"story", READ(openedStory("opening")), Value(false)},
                      FreshDefault{"ending", READ(isOpenEnding("gameclear_7a")), Value(false)},
                      FreshDefault{"quest", READ(isQuestItemReceived("APP_LAUNCH_3")), Value(false)},
                      FreshDefault{"badge", READ(isBatchList("APP_LAUNCH_3")), Value(false)},
                      FreshDefault{"dailyBonus", READ(isGrantDailyBonus()), Value(false)},
                      FreshDefault{"timeMinus1", READ(isEnemyAdventTimeMinusEnabled(1)), Value(false)},
                      FreshDefault{"timeMinus3", READ(isEnemyAdventTimeMinusEnabled(3)), Value(false)},
                      FreshDefault{"tweet", READ(isTweetDialogShow(2)), Value(false)}),
    [](const ::testing::TestParamInfo<FreshDefault>& row) { return std::string(row.param.label); });

#undef READ

// One setter call, the key it must land under (spelled out here, not taken from the code),
// the text the store then holds, and the getter that must read the value back after a relaunch.
struct StoredKey {
    // A key renamed on both the write and the read side would still pass the round trip; only this
    // literal would notice that values saved under the old name are no longer found.
    const char* key;
    std::function<void(DataManager&)> write;
    // Flags are held as "1" or "0", whole numbers in decimal, and the fractional height as
    // "1334.5".
    std::string storedText;
    std::function<Value(DataManager&)> read;
    // Kept apart from what was written because the two can differ: the form key is set as the
    // number 3 and comes back as the text "3".
    Value readBack;
};

// Names the failing row by its key, as the rows of this table have no label.
void PrintTo(const StoredKey& c, std::ostream* os) { *os << c.key; }

// Each row starts from its own SetUp(), so a key written by one row cannot satisfy another.
class StoredKeyTest : public DataManagerTest, public ::testing::WithParamInterface<StoredKey> {};

TEST_P(StoredKeyTest, SetterWritesItsKeyAndTheValueSurvivesARelaunch) {
    const StoredKey& c = GetParam();
    c.write(data());
    // Looked up directly in the store before any getter runs, which separates a wrong key or text
    // from a wrong getter.
    EXPECT_EQ(stored(c.key), c.storedText);
    // Makes the getter answer from what was stored, so a value that was only remembered in memory
    // would fail. The manager is fetched again through data() afterwards; no reference from before
    // the relaunch is used.
    relaunchStore();
    EXPECT_EQ(c.read(data()), c.readBack);
}

// For setters: the call is made for its effect and returns nothing. The short names are removed
// again after the second table.
#define W(expr) [](DataManager& d) { d.expr; }
// Does the same as READ above, which is no longer defined at this point.
#define R(expr) [](DataManager& d) { return Value(d.expr); }

// The values written mostly differ from the defaults, 0 lives against 5 or music off against on,
// so a getter that ignored the store would fail. In three rows the value read back equals the
// default: the two countdown times, whose setters take no argument and store the pinned clock, and
// AppStatusKey, where status 4 reads as not in review. There the stored text carries the check.
// The -3 shows that a negative time is kept as it is.
INSTANTIATE_TEST_SUITE_P(
    PlainKeys, StoredKeyTest,
    ::testing::Values(
        StoredKey{"sim_main_character_level", W(setMainCharacterLevel(7)), "7", R(getMainCharacterLevel()), Value(7)},
        StoredKey{"sim_main_character_key", W(setMainCharacterKey(Value(3))), "3",
                  [](DataManager& d) { return d.getMainCharacterKey(); }, Value("3")},
        StoredKey{"sim_current_exp", W(setExp(28)), "28", R(getCurrentExp()), Value(28)},
        StoredKey{"sim_enemy_previous_summons_time", W(setEnemyPrevSummonsTime(1700000000)), "1700000000",
                  R(getEnemyPrevSummonsTime()), Value(1700000000)},
        StoredKey{"sim_summons_countdown_latest_log_time", W(setSummonCountDownLatestTime()), "1736002799",
                  R(getSummonCountDownLatestTime()), Value(1736002799)},
        StoredKey{"sim_scratch_countdown_latest_log_time", W(setScratchCountDownLatestTime()), "1736002799",
                  R(getScratchCountDownLatestTime()), Value(1736002799)},
        StoredKey{"sim_scratch_life", W(setScratchLife(0)), "0", R(getScratchLife()), Value(0)},
        StoredKey{"sim_scratch_previous_play_time", W(setScratchPrevPlayTime(-3)), "-3", R(getScratchPrevPlayTime()),
                  Value(-3)},
        StoredKey{"sim_open_substory", W(setOpenSubStory(66)), "66", R(openedSubStory()), Value(66)},
        StoredKey{"sim_evolution_choiced", W(setEvolutionChoiced(2)), "2", R(getEvolutionChoiced()), Value(2)},
        StoredKey{"ud_point_count", W(setPoint(150)), "150", R(getPointCount()), Value(150)},
        StoredKey{"ud_appC_initialized_status", W(setAppCInitializedStatus(2)), "2", R(getAppCInitializedStatus()),
                  Value(2)},
        StoredKey{"AppStatusKey", W(setAppReleaseStatus(4)), "4", R(isAppStatusInReview()), Value(false)},
        StoredKey{"reviewed", W(setReviewed(true)), "1", R(isReviewed()), Value(true)},
        StoredKey{"sim_bgm_enable", W(setBgmEnable(false)), "0", R(isBgmEnable()), Value(false)},
        StoredKey{"sim_se_enable", W(setSeEnable(false)), "0", R(isSeEnable()), Value(false)},
        StoredKey{"sim_now_game_cleared", W(setNowGameCleared(true)), "1", R(isNowGameCleared()), Value(true)},
        StoredKey{"sim_reservation_privilege", W(setReceivedReservationPrivilege(true)), "1",
                  R(receivedReservationPrivilege()), Value(true)},
        StoredKey{"uwaaaa_adddjian_deleted", W(setAdDeleted(true)), "1", R(isAdDeleted()), Value(true)},
        StoredKey{"sim_purchase_enemy_advent_max_up", W(setEnemyAdventMaxUpEnabled(true)), "1",
                  R(isEnemyAdventMaxUpEnabled()), Value(true)},
        StoredKey{"sim_purchase_exp_item_max_up", W(setExpItemMaxUpEnabled(true)), "1", R(isExpItemMaxUpEnabled()),
                  Value(true)},
        StoredKey{"device_default_height", W(setDeviceDefaultHeight(1334.5f)), "1334.5", R(getDeviceDefaultHeight()),
                  Value(1334.5f)},
        StoredKey{"playing_bgm", W(setPlayingBgmPath("Sounds/bgm_main.mp3")), "Sounds/bgm_main.mp3",
                  [](DataManager& d) { return d.getPlayingBgmPath(); }, Value("Sounds/bgm_main.mp3")}));

// Here the key is a fixed prefix followed by the argument, so "rare_2" ends up in
// sim_have_enemy_rare_2 and the number 12 in tweeted_stage_no_12. The daily bonus takes no such
// argument: its key ends in the date of the pinned clock, without leading zeros. A percent sign in
// a name is not read as a format, and an empty name leaves the bare prefix as the key. No name
// generator is given, so GoogleTest numbers the rows; several of these keys contain characters it
// does not allow in test names.
INSTANTIATE_TEST_SUITE_P(
    PatternKeys, StoredKeyTest,
    ::testing::Values(
        StoredKey{"sim_have_main_character_3", W(setHaveMainCharacter("3", true)), "1", R(haveMainCharacter("3")),
                  Value(true)},
        StoredKey{"sim_have_enemy_rare_2", W(setHaveEnemy("rare_2", true)), "1", R(haveEnemy("rare_2")), Value(true)},
        StoredKey{"sim_open_story_before_evolution_4", W(setOpenStory("before_evolution_4", true)), "1",
                  R(openedStory("before_evolution_4")), Value(true)},
        StoredKey{"sim_open_ending_gameclear_7c", W(setOpenEnding("gameclear_7c", true)), "1",
                  R(isOpenEnding("gameclear_7c")), Value(true)},
        StoredKey{"sim_quest_item_received_APP_LAUNCH_3", W(setQuestItemReceived("APP_LAUNCH_3", true)), "1",
                  R(isQuestItemReceived("APP_LAUNCH_3")), Value(true)},
        StoredKey{"sim_batch_EXP_ITEM_100", W(setBatchList("EXP_ITEM_100", true)), "1", R(isBatchList("EXP_ITEM_100")),
                  Value(true)},
        StoredKey{"sim_daily_bonus_2025-1-4", W(setGrantDailyBonus(true)), "1", R(isGrantDailyBonus()), Value(true)},
        StoredKey{"sim_purchase_enemy_advent_time_minus_2", W(setEnemyAdventTimeMinusEnabled(2, true)), "1",
                  R(isEnemyAdventTimeMinusEnabled(2)), Value(true)},
        StoredKey{"tweeted_stage_no_12", W(setTweetDialogShow(12, true)), "1", R(isTweetDialogShow(12)), Value(true)},
        // Arguments go into the key unchanged, non-ASCII and all.
        StoredKey{"sim_have_enemy_ぴよ%d", W(setHaveEnemy("ぴよ%d", true)), "1", R(haveEnemy("ぴよ%d")), Value(true)},
        StoredKey{"sim_open_story_", W(setOpenStory("", true)), "1", R(openedStory("")), Value(true)}));

#undef W
#undef R

TEST_F(DataManagerTest, FormKeyIsStoredAsTheTextOfWhateverValueItIsGiven) {
    // The double 2.0 becomes "2", without a decimal part, and so matches a key written as a whole
    // number.
    const std::pair<Value, std::string> cases[] = {
        {Value(3), "3"}, {Value("12"), "12"}, {Value(2.0), "2"}, {Value("ぴよ"), "ぴよ"}};
    for (const auto& [given, text] : cases) {
        data().setMainCharacterKey(given);
        // Compared with a text value whatever type went in. Each pass overwrites the same key, and
        // the description tells which input failed.
        EXPECT_EQ(data().getMainCharacterKey(), Value(text)) << given.description();
    }
}

TEST_F(DataManagerTest, CountersAddOneEachTimeWithoutLimit) {
    using Counter = std::pair<void (DataManager::*)(), int (DataManager::*)()>;
    // Pairs each key with pointers to the member functions that add and read, so one loop can run
    // the same steps on all the counters.
    const std::pair<const char*, Counter> counters[] = {
        {"sim_total_app_launch", {&DataManager::addTotalAppLaunch, &DataManager::getTotalAppLaunch}},
        {"sim_total_scratch", {&DataManager::addTotalScratch, &DataManager::getTotalScratch}},
        {"sim_total_exp_item", {&DataManager::addTotalExpItem, &DataManager::getTotalExpItem}},
        {"sim_total_game_clear", {&DataManager::addTotalGameClear, &DataManager::getTotalGameClear}},
        {"sim_total_pic_book_sns_shared_count",
         {&DataManager::addTotalPicBookSnsShared, &DataManager::getTotalPicBookSnsShared}}};
    for (const auto& [key, counter] : counters) {
        (data().*counter.first)();
        (data().*counter.first)();
        (data().*counter.first)();
        // Three calls on a counter that was never stored must give 3, which shows that a missing
        // key counts as 0 and that each call adds exactly one.
        EXPECT_EQ(stored(key), "3") << key;
        relaunchStore();
        EXPECT_EQ((data().*counter.second)(), 3) << key;
    }
    // Written past the manager, straight into the store, where the loop had left 3. The next add
    // has to begin from this number: 99999 + 1 gives 100000, so the counter neither works from a
    // remembered value nor stops at five digits.
    store().setIntegerForKey("sim_total_exp_item", 99999);
    data().addTotalExpItem();
    EXPECT_EQ(data().getTotalExpItem(), 100000);
}

TEST_F(DataManagerTest, IsOneInstanceThatNothingReleases) {
    DataManager* first = DataManager::getInstance();
    // If the instance had been left in the autorelease pool, draining would release it here, and
    // the next getInstance() would hand out another object or a dangling pointer.
    engine::AutoreleasePool::drain();
    EXPECT_EQ(DataManager::getInstance(), first);
    // After the drain and repeated getInstance() calls there is still exactly one reference, so
    // asking for the instance does not add one and callers have nothing to release.
    EXPECT_EQ(first->getReferenceCount(), 1u);
}
}  // namespace
