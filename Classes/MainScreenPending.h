#pragma once
// TEMPORARY private adapter: the dialogs the main screen and its status header open that are
// not built yet. Each function has the shape of the call it stands for and only logs until
// that dialog lands; then its caller calls the real creator and the function goes away.
namespace mainscreen::pending {

// ScratchDialogCreator::createLayer() followed by show()
void showScratchDialog();
// RecommendDialogCreator::createLayer() followed by show()
void showRecommendDialog();
// ReservationPrivilegeDialogCreator::createLayer() followed by show()
void showReservationPrivilegeDialog();

}  // namespace mainscreen::pending
