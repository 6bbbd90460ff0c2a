#pragma once
// The dialogs that the main screen's status header, its menu and the settings open by a button:
// each creates the dialog, shows it, says so in the log, and returns the dialog now on the
// stage. Nothing is shown, and null comes back, when the dialog's layout cannot be read (its
// creator logs why) or no main screen stands to show it.
class ModalLayer;

namespace mainscreen::dialogs {

ModalLayer* showScratchDialog();
ModalLayer* showRecommendDialog();
ModalLayer* showReservationPrivilegeDialog();
ModalLayer* showPicBookListDialog(int tab, bool withAd);
ModalLayer* showStoryDialog();
ModalLayer* showItemDialog();
ModalLayer* showQuestDialog();
ModalLayer* showSettingDialog();

}  // namespace mainscreen::dialogs
