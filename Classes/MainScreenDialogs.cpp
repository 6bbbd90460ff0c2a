/*
 * Opens the dialogs behind the main screen's buttons, with one free function for each. A function
 * logs the creator call first, so the log names the dialog even when it cannot be made, and then
 * hands the result to one shared helper. The helper shows the dialog or, given null, does nothing.
 * No pointer is kept and no state is shared, so the functions can be called in any order.
 */
#include "MainScreenDialogs.h"

#include "GameDialog/ItemDialog.h"
#include "GameDialog/PicBook/PicBookListDialog.h"
#include "GameDialog/QuestDialog.h"
#include "GameDialog/RecommendDialog.h"
#include "GameDialog/ReservationPrivilegeDialog.h"
#include "GameDialog/ScratchDialog.h"
#include "GameDialog/SettingDialog.h"
#include "GameDialog/Story/StoryDialog.h"
#include "engine/base/Log.h"

namespace mainscreen::dialogs {
namespace {
// A template because each creator returns its own dialog type; the type is deduced from the
// argument and needs nothing but show().
template <class Dialog>
void showIfMade(Dialog* dialog) {
    if (dialog) dialog->show();
}
}  // namespace

void showScratchDialog() {
    engine::log("ScratchDialogCreator::createLayer");
    showIfMade(ScratchDialogCreator::createLayer());
}

void showRecommendDialog() {
    engine::log("RecommendDialogCreator::createLayer");
    showIfMade(RecommendDialogCreator::createLayer());
}

void showReservationPrivilegeDialog() {
    engine::log("ReservationPrivilegeDialogCreator::createLayer");
    showIfMade(ReservationPrivilegeDialogCreator::createLayer());
}

void showPicBookListDialog(int tab, bool withAd) {
    engine::log("PicBookListDialogCreator::createLayer(%d, %s)", tab, withAd ? "true" : "false");
    showIfMade(PicBookListDialogCreator::createLayer(tab, withAd));
}

void showStoryDialog() {
    engine::log("StoryDialogCreator::createLayer");
    showIfMade(StoryDialogCreator::createLayer());
}

void showItemDialog() {
    engine::log("ItemDialogCreator::createLayer");
    showIfMade(ItemDialogCreator::createLayer());
}

void showQuestDialog() {
    engine::log("QuestDialogCreator::createLayer");
    showIfMade(QuestDialogCreator::createLayer());
}

void showSettingDialog() {
    engine::log("SettingDialogCreator::createLayer");
    showIfMade(SettingDialogCreator::createLayer());
}

}  // namespace mainscreen::dialogs
