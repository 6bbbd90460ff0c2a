/*
 * Keeps the player's points in a category counter and passes the boost switches through to
 * DataManager. Spending, adding and setting all act on that counter, while DataManager still holds
 * an older point count. checkDataShift moves the older count across when the stored state asks for
 * it and then marks the move as done. Changing the balance sends no notification; callers post it
 * separately.
 */
#include "Common/PointManager.h"

#include <cstdint>

#include "Common/CategoryCounters.h"
#include "Common/DataManager.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"

namespace common {

namespace {

enum AppCState { kNotInitialised = 0, kToMigrate = 1, kMigrated = 2 };

DataManager* data() { return DataManager::getInstance(); }

}  // namespace

int PointManager::getPointCount() { return CategoryCounters::getItemCount(kPointCategory); }

bool PointManager::setUsePoint(int cost) {
    const int balance = getPointCount();
    // Because the balance is at least the cost from here on, the rest cannot be negative, and only
    // the upper limit needs a check. Balance 50 with cost 30 leaves 20; with cost 80 nothing is
    // written.
    if (balance < cost) return false;
    // A negative cost credits; the difference is taken in 64 bits so it cannot overflow.
    const int64_t rest = int64_t{balance} - cost;
    CategoryCounters::setItemCount(kPointCategory, rest > INT32_MAX ? INT32_MAX : static_cast<int>(rest));
    return true;
}

void PointManager::setAddPoint(int points) { CategoryCounters::addItemCount(kPointCategory, points); }

void PointManager::setPoint(int points) { CategoryCounters::setItemCount(kPointCategory, points < 0 ? 0 : points); }

bool PointManager::isAppCInitialized() { return data()->getAppCInitializedStatus() > kToMigrate; }

int PointManager::getEnemyAdventTimeMinusEnabledCount() {
    int count = 0;
    for (int n = 1; n <= kTimeMinusItems; ++n) {
        if (data()->isEnemyAdventTimeMinusEnabled(n)) ++count;
    }
    return count;
}

// Items are numbered from 1, which leaves 0 free to mean that none is off. With 1 and 3 on and 2
// off, the result is 2.
int PointManager::getUnusedEnemyAdventTimeMinus() {
    for (int n = 1; n <= kTimeMinusItems; ++n) {
        if (!data()->isEnemyAdventTimeMinusEnabled(n)) return n;
    }
    return 0;
}

void PointManager::setEnemyAdventTimeMinusEnabled(int number, bool enabled) {
    data()->setEnemyAdventTimeMinusEnabled(number, enabled);
}

bool PointManager::isEnemyAdventMaxUpEnabled() { return data()->isEnemyAdventMaxUpEnabled(); }
void PointManager::setEnemyAdventMaxUpEnabled(bool enabled) { data()->setEnemyAdventMaxUpEnabled(enabled); }
bool PointManager::isExpItemMaxUpEnabled() { return data()->isExpItemMaxUpEnabled(); }
void PointManager::setExpItemMaxUpEnabled(bool enabled) { data()->setExpItemMaxUpEnabled(enabled); }

void PointManager::checkDataShift() {
    engine::log("ポイントマネジャPointManager::checkDataShift");
    const int state = data()->getAppCInitializedStatus();
    if (state == kMigrated) {
        engine::log("AppC、移行済み");
        return;
    }
    // Only state 1 starts the move. A state that was never set ends here with the points
    // untouched.
    if (state != kToMigrate) {
        engine::log("AppC、初期化してない");
        return;
    }
    engine::log("初期化,初回 ポイントをリセット");
    // Both progress lines of the clean-up report 0, not the balance; log readers match them as they are.
    engine::log("リセットする前のポイント:%d", 0);
    changeLocalAppC();
    data()->setAppCInitializedStatus(kMigrated);
}

void PointManager::changeLocalAppC() {
    engine::log("ローカルudからnewに");
    // This is DataManager's old counter, not the balance that this class's own getPointCount
    // reads.
    const int old = data()->getPointCount();
    // The state is not tested here, so this guard is what makes a repeated call harmless: after a
    // completed move the old counter is 0 and nothing is credited. An old count of 120 on a
    // balance of 30 gives 150.
    if (old > 0) {
        engine::log("移行処理！！！！ud:%d", old);
        // Credit before zeroing: an interruption in between can only leave the points twice, never lose them.
        setAddPoint(old);
        data()->setPoint(0);
    }
    // Written after the points have moved, so a run that stops earlier leaves the state at 1 and
    // checkDataShift tries again. It is also written when there was nothing to move.
    data()->setAppCInitializedStatus(kMigrated);
    engine::log("AppC現在のポイント:%d", 0);
}

void PointManager::postPointUpdateNotification() {
    engine::log("ポイントアップデートの通知を送るまね");
    engine::NotificationCenter::getInstance()->postNotification("point_update", nullptr);
}

void PointManager::postPointUpdateRewardNotification() {
    engine::NotificationCenter::getInstance()->postNotification("reward_point_receive_dialog", nullptr);
    postPointUpdateNotification();
}

}  // namespace common
