/*
 * Gives posters and observers one shared spelling for each notification, so a mistyped name fails
 * to compile instead of silently reaching nobody. There is no logic here. As inline constexpr
 * variables, the constants are one object each across all source files that include the header.
 * Code that repeats a string by hand must be changed together with its value here.
 */
#pragma once
// The names of the game's notifications, as posted and observed around the main screen.
// Who posts each one, with which object, and who answers it is told where it is used.
namespace GameNotification {

inline constexpr const char* kEnemyTouch = "sim_enemy_touch";
inline constexpr const char* kEnemySummonStart = "sim_enemy_summon_start";
inline constexpr const char* kExpItemGet = "sim_exp_item_get";
inline constexpr const char* kExpItemPresent = "sim_exp_item_present";
inline constexpr const char* kEvolutionBeforeTalkEnd = "sim_evolution_before_talk_end";
inline constexpr const char* kEvolutionChoiced = "sim_evolution_choiced";
inline constexpr const char* kEvolutionDialogClose = "sim_evolution_dialog_close";
inline constexpr const char* kEvolutionAfterTalkEnd = "sim_evolution_after_talk_end";
inline constexpr const char* kGameCleared = "sim_game_cleared";
inline constexpr const char* kRestart = "sim_restart";
// SubMessage expects the posted object to be a node whose tag is the event number; it logs and
// ignores other posts.
inline constexpr const char* kTutorial = "sim_tutorial";
inline constexpr const char* kTutorialStart = "sim_tutorial_start";
// This text is also the beginning of the next one, so names must be compared whole, not by prefix.
inline constexpr const char* kItemUse = "sim_item_use";
inline constexpr const char* kItemUseEnemyAppear = "sim_item_use_enemy_appear";
// Not every name starts with "sim_", so that prefix cannot be used to pick out the game's
// notifications.
inline constexpr const char* kPointUpdate = "point_update";
inline constexpr const char* kRewardPointReceiveDialog = "reward_point_receive_dialog";
inline constexpr const char* kMainMenuDialogOpen = "sim_main_menu_dialog_open";
inline constexpr const char* kMainMenuDialogClose = "sim_main_menu_dialog_close";
inline constexpr const char* kMenuClose = "sim_menu_close";
inline constexpr const char* kMenuBatch0On = "sim_menu_batch0_on";
inline constexpr const char* kMenuBatch0Off = "sim_menu_batch0_off";
inline constexpr const char* kMenuBatch3On = "sim_menu_batch3_on";
inline constexpr const char* kMenuBatch3Off = "sim_menu_batch3_off";
inline constexpr const char* kMenuBatch5On = "sim_menu_batch5_on";
inline constexpr const char* kMenuBatch5Off = "sim_menu_batch5_off";
inline constexpr const char* kMenuBatch9On = "sim_menu_batch9_on";
inline constexpr const char* kMenuBatch9Off = "sim_menu_batch9_off";
// The value ends in a capitalised "Ad", which must be kept wherever the text is matched.
inline constexpr const char* kMainMenuPrepareAd = "sim_main_menu_prepare_Ad";
inline constexpr const char* kSnsShareLevelUp = "sns_share_level_up";
inline constexpr const char* kSnsSharePicBook = "sns_share_pic_book";
inline constexpr const char* kMainGameAllScreenShow = "main_game_all_screen_show";
inline constexpr const char* kTextBoxStart = "text_box_start";
inline constexpr const char* kTextBoxEnd = "text_box_end";

}  // namespace GameNotification
