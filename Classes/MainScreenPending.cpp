/*
 * Answers requests for dialogs with a log line alone: nothing is created or shown, and no state
 * changes. The names and parameters equal those in mainscreen::dialogs, so a caller can move over
 * by changing the namespace.
 */
#include "MainScreenPending.h"

#include "engine/base/Log.h"

namespace mainscreen::pending {

void showScratchDialog() { engine::log("ScratchDialogCreator::createLayer: the scratch dialog is not built yet"); }

void showRecommendDialog() {
    engine::log("RecommendDialogCreator::createLayer: the recommendation dialog is not built yet");
}

void showReservationPrivilegeDialog() {
    engine::log("ReservationPrivilegeDialogCreator::createLayer: the campaign-code dialog is not built yet");
}

void showPicBookListDialog(int tab, bool withAd) {
    // Both arguments go into the log, so the tab and the ad choice a button asks for can be
    // checked there.
    engine::log("PicBookListDialogCreator::createLayer(%d, %s): the picture book is not built yet", tab,
                withAd ? "true" : "false");
}

void showStoryDialog() { engine::log("StoryDialogCreator::createLayer: the story list is not built yet"); }

void showItemDialog() { engine::log("ItemDialogCreator::createLayer: the item dialog is not built yet"); }

void showQuestDialog() { engine::log("QuestDialogCreator::createLayer: the quest dialog is not built yet"); }

void showSettingDialog() { engine::log("SettingDialogCreator::createLayer: the settings dialog is not built yet"); }

}  // namespace mainscreen::pending
