/*
 * Fixes the names under which progress is saved on players' devices. Changing a string makes the
 * value saved under the old one read as its default again, while renaming a constant does no harm.
 * Plain keys go to the store as they are; pattern keys first pass through patternKey() in
 * DataManager.cpp, which fills in a single argument, so a second conversion would stay in the key
 * as text.
 */
#pragma once
// The save format: every key of the key-value store that DataManager reads or writes.
// Pattern keys take one argument in place of their "%s" or "%d".

namespace common::keys {

// Plain keys.
inline constexpr const char* kMainCharacterLevel = "sim_main_character_level";
inline constexpr const char* kMainCharacterKey = "sim_main_character_key";
inline constexpr const char* kCurrentExp = "sim_current_exp";
inline constexpr const char* kEnemyPrevSummonsTime = "sim_enemy_previous_summons_time";
inline constexpr const char* kSummonCountDownLatestTime = "sim_summons_countdown_latest_log_time";
inline constexpr const char* kScratchCountDownLatestTime = "sim_scratch_countdown_latest_log_time";
inline constexpr const char* kScratchLife = "sim_scratch_life";
inline constexpr const char* kScratchPrevPlayTime = "sim_scratch_previous_play_time";
inline constexpr const char* kOpenSubStory = "sim_open_substory";
inline constexpr const char* kEvolutionChoiced = "sim_evolution_choiced";
// The five totals from here on are raised by DataManager::addOne() and start at 0.
inline constexpr const char* kTotalAppLaunch = "sim_total_app_launch";
inline constexpr const char* kTotalScratch = "sim_total_scratch";
inline constexpr const char* kTotalExpItem = "sim_total_exp_item";
inline constexpr const char* kTotalGameClear = "sim_total_game_clear";
inline constexpr const char* kTotalPicBookSnsShared = "sim_total_pic_book_sns_shared_count";
inline constexpr const char* kPointCount = "ud_point_count";
inline constexpr const char* kAppCInitializedStatus = "ud_appC_initialized_status";
// This key and some others lack the "sim_" prefix; adding it would cut them off from saved values.
inline constexpr const char* kAppReleaseStatus = "AppStatusKey";
inline constexpr const char* kReviewed = "reviewed";
inline constexpr const char* kBgmEnable = "sim_bgm_enable";
inline constexpr const char* kSeEnable = "sim_se_enable";
inline constexpr const char* kNowGameCleared = "sim_now_game_cleared";
inline constexpr const char* kReservationPrivilege = "sim_reservation_privilege";
// The spelling is part of the save format: with a corrected one, a stored true would no longer be
// found and isAdDeleted() would answer false.
inline constexpr const char* kAdDeleted = "uwaaaa_adddjian_deleted";
inline constexpr const char* kEnemyAdventMaxUp = "sim_purchase_enemy_advent_max_up";
inline constexpr const char* kExpItemMaxUp = "sim_purchase_exp_item_max_up";
inline constexpr const char* kDeviceDefaultHeight = "device_default_height";
inline constexpr const char* kPlayingBgm = "playing_bgm";

// Pattern keys.
inline constexpr const char* kHaveMainCharacter = "sim_have_main_character_%s";
// Enemy key "7" gives "sim_have_enemy_7".
inline constexpr const char* kHaveEnemy = "sim_have_enemy_%s";
inline constexpr const char* kOpenStory = "sim_open_story_%s";
inline constexpr const char* kOpenEnding = "sim_open_ending_%s";
inline constexpr const char* kQuestItemReceived = "sim_quest_item_received_%s";
inline constexpr const char* kBatch = "sim_batch_%s";
// The argument is today's local date, not an id.
inline constexpr const char* kDailyBonus = "sim_daily_bonus_%s";
inline constexpr const char* kEnemyAdventTimeMinus = "sim_purchase_enemy_advent_time_minus_%d";
// Stage 4 gives "tweeted_stage_no_4".
inline constexpr const char* kTweetedStage = "tweeted_stage_no_%d";

}  // namespace common::keys
