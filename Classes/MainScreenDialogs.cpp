/*
 * Opens the dialogs behind the main screen's buttons. Each public function logs the creator it
 * uses, has it build the dialog and hands the result to one shared helper, which shows it and
 * decides what the caller gets back. The functions keep no state, so they can be called in any
 * order.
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
// Accepts null, so the functions below can pass on a creator's result unchecked.
ModalLayer* showIfMade(ModalLayer* dialog) {
    if (!dialog) return nullptr;
    dialog->show();
    // Having been made is not enough: a dialog that is not running after show() did not reach the
    // stage, and the caller gets null for it too.
    return dialog->isRunning() ? dialog : nullptr;
}
}  // namespace

ModalLayer* showScratchDialog() {
    engine::log("ScratchDialogCreator::createLayer");
    return showIfMade(ScratchDialogCreator::createLayer());
}

ModalLayer* showRecommendDialog() {
    engine::log("RecommendDialogCreator::createLayer");
    return showIfMade(RecommendDialogCreator::createLayer());
}

ModalLayer* showReservationPrivilegeDialog() {
    engine::log("ReservationPrivilegeDialogCreator::createLayer");
    return showIfMade(ReservationPrivilegeDialogCreator::createLayer());
}

ModalLayer* showPicBookListDialog(int tab, bool withAd) {
    engine::log("PicBookListDialogCreator::createLayer(%d, %s)", tab, withAd ? "true" : "false");
    return showIfMade(PicBookListDialogCreator::createLayer(tab, withAd));
}

ModalLayer* showStoryDialog() {
    engine::log("StoryDialogCreator::createLayer");
    return showIfMade(StoryDialogCreator::createLayer());
}

ModalLayer* showItemDialog() {
    engine::log("ItemDialogCreator::createLayer");
    return showIfMade(ItemDialogCreator::createLayer());
}

ModalLayer* showQuestDialog() {
    engine::log("QuestDialogCreator::createLayer");
    return showIfMade(QuestDialogCreator::createLayer());
}

ModalLayer* showSettingDialog() {
    engine::log("SettingDialogCreator::createLayer");
    return showIfMade(SettingDialogCreator::createLayer());
}

}  // namespace mainscreen::dialogs
