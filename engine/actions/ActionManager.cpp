#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/UpdatePhase.h"

namespace engine {

struct ActionManager::Entry {
    RefPtr<Action> action;
    uint64_t startFrame = 0;
    bool removed = false;
};

struct ActionManager::TargetActions {
    Node* target = nullptr;
    std::vector<Entry> actions;
    bool removed = false;
};

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::TargetActions* ActionManager::find(const Node* target) const {
    const auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!ENGINE_ASSERT(action && target, "ActionManager::addAction: action and target are required")) return;
    if (paused) pausedTargets_.insert(target);
    TargetActions* element = find(target);
    if (!element) {
        auto owned = std::make_unique<TargetActions>();
        owned->target = target;
        element = owned.get();
        targets_.push_back(std::move(owned));
        index_[target] = element;
    }
    for (const Entry& e : element->actions) {
        if (!e.removed && e.action.get() == action) {
            log("ActionManager::addAction: the action already runs");
            return;
        }
    }
    element->actions.push_back(Entry{RefPtr<Action>(action), UpdatePhase::startFrameForNewWork(), false});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    const auto removeFrom = [&](TargetActions& element) {
        for (Entry& e : element.actions) {
            if (!e.removed && e.action.get() == action) {
                markRemoved(e);
                compactWhenIdle();
                return true;
            }
        }
        return false;
    };
    // Its own target's list first; the walk over all is for an action filed under another target.
    if (TargetActions* element = find(action->getOriginalTarget()); element && removeFrom(*element)) return;
    for (auto& element : targets_)
        if (removeFrom(*element)) return;
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    TargetActions* element = find(target);
    if (!element) return;
    for (Entry& e : element->actions) {
        if (!e.removed && e.action->getTag() == tag) {
            markRemoved(e);
            break;
        }
    }
    compactWhenIdle();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    TargetActions* element = find(target);
    if (!element) return;
    for (Entry& e : element->actions) {
        if (!e.removed && e.action->getTag() == tag) markRemoved(e);
    }
    compactWhenIdle();
}

void ActionManager::markRemoved(Entry& entry) {
    RefPtr<Action> keep = entry.action;
    retire(entry);
    keep->stop();
}

void ActionManager::retire(Entry& entry) {
    entry.removed = true;
    needsCompact_ = true;
    ++retired_;
    // Outside a step the action goes at once, as if compacted; its entry waits for the next compaction.
    if (!updating_) entry.action.reset();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    TargetActions* element = find(target);
    if (!element) return;
    element->removed = true;
    index_.erase(target);
    for (std::size_t i = 0; i < element->actions.size(); ++i)
        if (!element->actions[i].removed) markRemoved(element->actions[i]);
    needsCompact_ = true;
    compactWhenIdle();
}

void ActionManager::forgetTarget(Node* target) {
    pausedTargets_.erase(target);
    TargetActions* element = find(target);
    if (!element) return;
    for (Entry& e : element->actions)
        if (!e.removed) retire(e);
    element->removed = true;
    index_.erase(target);
    needsCompact_ = true;
    compactWhenIdle();
}

void ActionManager::removeAllActions() {
    for (auto& element : targets_) {
        for (Entry& e : element->actions) e.removed = true;
        element->removed = true;
    }
    // Nothing is stopped: this is the director's reset, after the scenes are gone.
    index_.clear();
    pausedTargets_.clear();
    needsCompact_ = true;
    if (!updating_) compact();
}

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

void ActionManager::releaseCompaction() {
    if (compactionHolds_ > 0) --compactionHolds_;
    compactWhenIdle();
}

void ActionManager::compactWhenIdle() {
    // Between frames only once the retired entries outnumber the targets, so that removals one by one
    // cost no pass over every target each; the frame's own step compacts at its end.
    if (!updating_ && compactionHolds_ == 0 && retired_ >= targets_.size()) compact();
}

void ActionManager::compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    retired_ = 0;
    for (auto& element : targets_) {
        // Stopping may run code (a stopped Sequence stops its step); hold the entries first.
        std::vector<RefPtr<Action>> dropped;
        std::erase_if(element->actions, [&](Entry& e) {
            if (!e.removed) return false;
            dropped.push_back(std::move(e.action));
            return true;
        });
        if (element->actions.empty() && !element->removed) {
            element->removed = true;
            index_.erase(element->target);
        }
    }
    std::erase_if(targets_, [](const auto& element) { return element->removed; });
}

void ActionManager::prefetchAhead(std::size_t ti, std::size_t targetCount) const {
    // With many targets the walk waits on memory, one dependent load after another (target, entries,
    // action); asking for later targets' lines early lets those waits overlap. Only reads what an
    // earlier turn asked for, and changes nothing.
    constexpr std::size_t kStage = 4;
    if (ti + 3 * kStage < targetCount) __builtin_prefetch(targets_[ti + 3 * kStage].get());
    if (ti + 2 * kStage < targetCount) {
        const TargetActions* later = targets_[ti + 2 * kStage].get();
        __builtin_prefetch(later->actions.data());
        __builtin_prefetch(later->target);
    }
    if (ti + kStage < targetCount) {
        const TargetActions* next = targets_[ti + kStage].get();
        const Action* action = next->actions.empty() ? nullptr : next->actions.front().action.get();
        if (action) {  // a retired entry's action may be gone already
            __builtin_prefetch(action);
            __builtin_prefetch(reinterpret_cast<const char*>(action) + 64);
        }
    }
}

void ActionManager::update(float dt) {
    UpdatePhase::Guard phase;
    const uint64_t frame = UpdatePhase::currentFrame();
    const bool outer = !updating_;
    updating_ = true;

    const std::size_t targetCount = targets_.size();
    for (std::size_t ti = 0; ti < targetCount; ++ti) {
        prefetchAhead(ti, targetCount);
        TargetActions* element = targets_[ti].get();
        if (element->removed || isTargetPaused(element->target)) continue;
        // The node may be freed by its own action's callback; keep it to the end of its turn.
        RefPtr<Node> keepTarget(element->target);
        const std::size_t actionCount = element->actions.size();
        for (std::size_t ai = 0; ai < actionCount && !element->removed && !isTargetPaused(element->target); ++ai) {
            Entry& entry = element->actions[ai];
            if (entry.removed || entry.startFrame > frame) continue;
            RefPtr<Action> action = entry.action;
            action->step(dt);
            // The vector may have grown: look the entry up again by index.
            Entry& after = element->actions[ai];
            if (!after.removed && action->isDone()) {
                after.removed = true;
                needsCompact_ = true;
                action->stop();
            }
        }
    }

    if (outer) {
        updating_ = false;
        compact();
    }
}

}  // namespace engine
