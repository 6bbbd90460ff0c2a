/*
 * Writes one log line and returns; no dialog is created.
 */
#include "PendingCalls.h"

#include "engine/base/Log.h"

namespace common::pending {

void showDailyBonusDialog() { engine::log("(pending) DailyBonusDialog show"); }

}  // namespace common::pending
