#pragma once
// Removing or freeing a subtree touches the scheduler, the action manager and the event dispatcher
// once for every node. While a BulkRemoval lives they only mark what goes; when the outermost one
// ends, each compacts its lists once, so a subtree of n nodes costs one compaction, not n.
namespace engine {

class ActionManager;
class EventDispatcher;
class Scheduler;

class BulkRemoval {
public:
    BulkRemoval();
    ~BulkRemoval();
    BulkRemoval(const BulkRemoval&) = delete;
    BulkRemoval& operator=(const BulkRemoval&) = delete;

private:
    Scheduler* scheduler_;
    ActionManager* actions_;
    EventDispatcher* events_;
};

}  // namespace engine
