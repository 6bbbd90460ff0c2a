#pragma once
// TEMPORARY private adapter: the dialogs the main screen, its status header and its menu open that are
// not built yet. Each function has the shape of the call it stands for and only logs until
// that dialog lands; then its caller calls the real creator and the function goes away.
namespace mainscreen::pending {

// ScratchDialogCreator::createLayer() followed by show()
void showScratchDialog();
// RecommendDialogCreator::createLayer() followed by show()
void showRecommendDialog();
// ReservationPrivilegeDialogCreator::createLayer() followed by show()
void showReservationPrivilegeDialog();
// PicBookListDialogCreator::createLayer(tab, withAd) followed by show()
void showPicBookListDialog(int tab, bool withAd);
// StoryDialogCreator::createLayer() followed by show()
void showStoryDialog();
// ItemDialogCreator::createLayer() followed by show()
void showItemDialog();
// QuestDialogCreator::createLayer() followed by show()
void showQuestDialog();
// SettingDialogCreator::createLayer() followed by show()
void showSettingDialog();

}  // namespace mainscreen::pending
