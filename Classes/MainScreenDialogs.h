#pragma once
// The dialogs that the main screen's status header, its menu and the settings open by a button:
// each creates the dialog, shows it, and says so in the log. Nothing is shown when the
// dialog's layout cannot be read (its creator logs why).
namespace mainscreen::dialogs {

void showScratchDialog();
void showRecommendDialog();
void showReservationPrivilegeDialog();
void showPicBookListDialog(int tab, bool withAd);
void showStoryDialog();
void showItemDialog();
void showQuestDialog();
void showSettingDialog();

}  // namespace mainscreen::dialogs
