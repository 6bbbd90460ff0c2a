/*
 * Adds the reported points first and posts the notice afterwards, so listeners find the points
 * already credited.
 */
#include "Host/RewardObserver.h"

#include "Common/PointManager.h"
#include "engine/base/Log.h"

namespace observer {

void RewardObserver::getRewardPoint(int points) {
    engine::log("getPoint : %d", points);
    common::PointManager::setAddPoint(points);
    engine::log("Reward:通知送信");
    common::PointManager::postPointUpdateRewardNotification();
}

}  // namespace observer
