#pragma once
// Steps every running action once a frame. Several actions may run on one node; they are
// stepped in the order they were started. A node (or its parent) may be removed and freed
// from inside an action's callback: the manager keeps target and action alive until the
// step returns. Targets are not retained otherwise: a freed node's actions go with it.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RetiredEntries.h"

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    // Removing stops the actions (a running Sequence goes no further).
    void removeAllActionsFromTarget(Node* target);
    // For a node being destroyed: drops its actions without stopping them.
    void forgetTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Entry;
    struct TargetActions;
    TargetActions* find(const Node* target) const;
    // Marks the entry removed and hands over its action, to be stopped or let go once the
    // bookkeeping is done (either may run other code that adds or removes actions).
    [[nodiscard]] RefPtr<Action> retire(Entry& entry);
    // Retires every live action of the target and forgets the target.
    [[nodiscard]] std::vector<RefPtr<Action>> retireTarget(TargetActions& element);
    void dropRetired();
    void dropRetiredWhenDue() {
        if (retired_.dueAfterRemoval()) dropRetired();
    }
    void stepTarget(TargetActions& element, float dt, uint64_t frame);

    // Targets in the order they first got an action (deterministic stepping).
    std::vector<std::unique_ptr<TargetActions>> targets_;
    std::unordered_map<const Node*, TargetActions*> index_;
    // Paused targets, also those with no action yet (a paused node's new actions wait).
    std::unordered_set<const Node*> pausedTargets_;
    RetiredEntries retired_;
};

}  // namespace engine
