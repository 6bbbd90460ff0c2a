/*
 * Keeps a list of running actions for each node and steps the lists once a frame, while action
 * callbacks may add, remove or pause actions at will. Removal therefore has two stages: an entry
 * is first marked and its action moved out, and the marked entries are erased later, when the
 * shared retired_ counter says it is due. The index finds a node's live list, while the ordered
 * vector of lists decides the stepping order. Code that can call back into the manager, such as
 * stopping an action, runs after the bookkeeping is complete.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <iterator>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/UpdatePhase.h"

namespace engine {

// Once removed is set, the action pointer has been moved out and is null, so test the flag before
// touching the action.
struct ActionManager::Entry {
    RefPtr<Action> action;
    // The first frame in which the action may be stepped.
    uint64_t startFrame = 0;
    bool removed = false;
};

// Held through unique_ptr, so the pointers in index_ and the references used while stepping stay
// valid when the outer vector grows.
struct ActionManager::TargetActions {
    Node* target = nullptr;
    std::vector<Entry> actions;
    // Set once index_ no longer leads here. If the node gets a new action before the erase, it
    // gets a second list at the end of the vector.
    bool removed = false;
};

// Defined here because destroying the vector of unique_ptr needs the complete TargetActions type.
ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::TargetActions* ActionManager::find(const Node* target) const {
    const auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!ENGINE_ASSERT(action && target, "ActionManager::addAction: action and target are required")) return;
    // False does not resume: a node that is already paused stays paused.
    if (paused) pausedTargets_.insert(target);
    TargetActions* element = find(target);
    if (!element) {
        auto owned = std::make_unique<TargetActions>();
        owned->target = target;
        element = owned.get();
        targets_.push_back(std::move(owned));
        index_[target] = element;
    }
    // Only this node's list is searched for a duplicate. A list created just above is empty, so
    // the early return cannot leave an empty list behind.
    for (const Entry& e : element->actions) {
        if (!e.removed && e.action.get() == action) {
            log("ActionManager::addAction: the action already runs");
            return;
        }
    }
    // The entry is filed before the action starts, so code run by the start already finds the
    // action by tag and can remove it.
    element->actions.push_back(Entry{RefPtr<Action>(action), UpdatePhase::startFrameForNewWork(), false});
    retired_.added();
    action->startWithTarget(target);
}

// Call it once for a live entry: a second call would return null and count the entry twice. The
// caller must hold the result for as long as it uses the action.
RefPtr<Action> ActionManager::retire(Entry& entry) {
    entry.removed = true;
    retired_.retired();
    return std::move(entry.action);
}

std::vector<RefPtr<Action>> ActionManager::retireTarget(TargetActions& element) {
    std::vector<RefPtr<Action>> retired;
    for (Entry& e : element.actions)
        if (!e.removed) retired.push_back(retire(e));
    // This flag also ends a stepTarget loop that is busy with the same list.
    element.removed = true;
    index_.erase(element.target);
    return retired;
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // The order matters: retire, perhaps erase, then stop. The erase may destroy the list, so
    // after it only the local reference is used; that reference also keeps the action alive
    // through its stop.
    const auto removeFrom = [&](TargetActions& element) {
        const auto it = std::find_if(element.actions.begin(), element.actions.end(),
                                     [&](const Entry& e) { return !e.removed && e.action.get() == action; });
        if (it == element.actions.end()) return false;
        const RefPtr<Action> stopped = retire(*it);
        dropRetiredWhenDue();
        stopped->stop();
        return true;
    };
    // Its own target's list first; the walk over all is for an action filed under another target.
    if (TargetActions* element = find(action->getOriginalTarget()); element && removeFrom(*element)) return;
    for (std::size_t i = 0; i < targets_.size(); ++i)
        if (removeFrom(*targets_[i])) return;
}

// Removes just the first live match, in the order the actions were started.
void ActionManager::removeActionByTag(int tag, Node* target) {
    TargetActions* element = find(target);
    if (!element) return;
    const auto it = std::find_if(element->actions.begin(), element->actions.end(),
                                 [tag](const Entry& e) { return !e.removed && e.action->getTag() == tag; });
    if (it == element->actions.end()) return;
    const RefPtr<Action> stopped = retire(*it);
    dropRetiredWhenDue();
    stopped->stop();
}

// Matches are collected before the first stop runs, so an action with the same tag that is added
// from inside a stop stays.
void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    TargetActions* element = find(target);
    if (!element) return;
    std::vector<RefPtr<Action>> stopped;
    for (Entry& e : element->actions)
        if (!e.removed && e.action->getTag() == tag) stopped.push_back(retire(e));
    dropRetiredWhenDue();
    for (const RefPtr<Action>& action : stopped) action->stop();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    TargetActions* element = find(target);
    if (!element) return;
    // The node has already left index_ when the stops run, so an action added by one of them goes
    // into a new list and survives. The pause state is left as it was.
    const std::vector<RefPtr<Action>> stopped = retireTarget(*element);
    dropRetiredWhenDue();
    for (const RefPtr<Action>& action : stopped) action->stop();
}

void ActionManager::forgetTarget(Node* target) {
    // Pauses are keyed by address: a leftover one would hold back a later node created at the same
    // address.
    pausedTargets_.erase(target);
    TargetActions* element = find(target);
    if (!element) return;
    // Held until the function returns, so the actions are released after the lists are in order.
    const std::vector<RefPtr<Action>> gone = retireTarget(*element);
    dropRetiredWhenDue();
}

void ActionManager::removeAllActions() {
    // Nothing is stopped: this is the director's reset, after the scenes are gone.
    std::vector<RefPtr<Action>> gone;
    for (auto& element : targets_) {
        if (element->removed) continue;
        std::vector<RefPtr<Action>> ofTarget = retireTarget(*element);
        std::move(ofTarget.begin(), ofTarget.end(), std::back_inserter(gone));
    }
    pausedTargets_.clear();
    dropRetiredWhenDue();
}

// The pointer is borrowed; the manager's reference is what keeps the action alive.
Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const TargetActions* element = find(target);
    if (!element) return nullptr;
    for (const Entry& e : element->actions)
        if (!e.removed && e.action->getTag() == tag) return e.action.get();
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const TargetActions* element = find(target);
    if (!element) return 0;
    return static_cast<std::size_t>(
        std::count_if(element->actions.begin(), element->actions.end(), [](const Entry& e) { return !e.removed; }));
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t n = 0;
    // A node may have a removed list and a newer live one. The lookup goes by node, so without the
    // test the live list would be counted twice.
    for (const auto& element : targets_)
        if (!element->removed) n += getNumberOfRunningActionsInTarget(element->target);
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (target) pausedTargets_.insert(target);
}

void ActionManager::resumeTarget(Node* target) { pausedTargets_.erase(target); }

bool ActionManager::isTargetPaused(const Node* target) const {
    // The set keeps its buckets once it has grown: asked first, an empty one costs no lookup.
    return !pausedTargets_.empty() && pausedTargets_.count(target) > 0;
}

// Must not run during a walk: stepTarget holds a reference to a list and positions in it, and
// erasing would invalidate both.
void ActionManager::dropRetired() {
    retired_.dropped();
    for (auto& element : targets_) {
        std::erase_if(element->actions, [](const Entry& e) { return e.removed; });
        // Lists already marked are left out here because index_ may by now hold a newer list for
        // the same node, which this erase would lose.
        if (element->actions.empty() && !element->removed) {
            element->removed = true;
            index_.erase(element->target);
        }
    }
    std::erase_if(targets_, [](const auto& element) { return element->removed; });
}

void ActionManager::stepTarget(TargetActions& element, float dt, uint64_t frame) {
    // The node may be freed by its own action's callback; keep it to the end of its turn.
    RefPtr<Node> keepTarget(element.target);
    const std::size_t actionCount = element.actions.size();
    // Both conditions are asked again before each action, so a callback that pauses or clears the
    // node also holds back its remaining actions in this frame.
    for (std::size_t ai = 0; ai < actionCount && !element.removed && !isTargetPaused(element.target); ++ai) {
        Entry& entry = element.actions[ai];
        // The fixed count keeps out actions added to this list during its own turn. The start
        // frame covers those added earlier in the walk by another node: with startFrame 11, an
        // entry is passed over in frame 10.
        if (entry.removed || entry.startFrame > frame) continue;
        // A second reference, since the step may remove its own action and so empty the entry.
        const RefPtr<Action> action = entry.action;
        action->step(dt);
        // The vector may have grown: look the entry up again by index.
        Entry& after = element.actions[ai];
        // An action removed during its step was already dealt with by the remover, so it is not
        // stopped twice. The returned temporary holds a finished one until its stop is over.
        if (!after.removed && action->isDone()) retire(after)->stop();
    }
}

void ActionManager::update(float dt) {
    UpdatePhase::Guard phase;
    {
        const RetiredEntries::Walk walk(retired_);
        const uint64_t frame = UpdatePhase::currentFrame();
        // Targets added meanwhile wait for the next frame.
        const std::size_t targetCount = targets_.size();
        for (std::size_t ti = 0; ti < targetCount; ++ti) {
            // Refers to the list itself, not to the vector's slot, so it survives growth of
            // targets_ during the turn.
            TargetActions& element = *targets_[ti];
            if (!element.removed && !isTargetPaused(element.target)) stepTarget(element, dt, frame);
        }
    }
    // Asked after the walk object is gone, when no reference into the lists is left.
    if (retired_.dueAfterWalk()) dropRetired();
}

}  // namespace engine
