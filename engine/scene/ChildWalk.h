#pragma once
// Marks a walk over a node's child list for as long as it lives (walks nest). Changing that list
// meanwhile (adding, removing or reordering a child) writes the engine's assertion line in debug
// builds (once per walk): defer the change until the walk is over (schedule it), or walk a copy.
// Iterates like the list itself, in drawing order; the caller keeps the node alive meanwhile.
// Release builds only iterate.
#include <cstddef>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class ChildWalk {
public:
    explicit ChildWalk(const Node& node) : node_(node), children_(node.orderedChildren()) {
#ifndef NDEBUG
        ++node.childWalks_;
#endif
    }
    ~ChildWalk() {
#ifndef NDEBUG
        --node_.childWalks_;
        if (node_.childWalksReported_ > node_.childWalks_) node_.childWalksReported_ = node_.childWalks_;
#endif
    }
    ChildWalk(const ChildWalk&) = delete;
    ChildWalk& operator=(const ChildWalk&) = delete;

    std::vector<Node*>::const_iterator begin() const { return children_.begin(); }
    std::vector<Node*>::const_iterator end() const { return children_.end(); }
    std::size_t size() const { return children_.size(); }
    Node* operator[](std::size_t i) const { return children_[i]; }

private:
    const Node& node_;
    const std::vector<Node*>& children_;
};

}  // namespace engine
