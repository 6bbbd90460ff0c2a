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

}  // namespace mainscreen::pending
