/*
 * Holds compaction in the three services from construction to destruction; the pointers are taken
 * once, so each hold is released on the same object it was placed on, in reverse order.
 */
#include "engine/scene/BulkRemoval.h"

#include "engine/actions/ActionManager.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {

BulkRemoval::BulkRemoval()
    : scheduler_(Director::getInstance()->getScheduler()),
      actions_(Director::getInstance()->getActionManager()),
      events_(Director::getInstance()->getEventDispatcher()) {
    scheduler_->holdCompaction();
    actions_->holdCompaction();
    events_->holdCompaction();
}

BulkRemoval::~BulkRemoval() {
    events_->releaseCompaction();
    actions_->releaseCompaction();
    scheduler_->releaseCompaction();
}

}  // namespace engine
