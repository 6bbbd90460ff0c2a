#pragma once
// Something attached to a node that follows its stage life (the physics body is one).
#include "engine/base/Ref.h"

namespace engine {
class Node;

class NodeComponent : public Ref {
public:
    Node* getOwner() const { return owner_; }

    // Called by the node; the base versions only track the owner.
    virtual void onAttach(Node* owner) { owner_ = owner; }
    virtual void onDetach() { owner_ = nullptr; }
    virtual void onOwnerEnter() {}
    virtual void onOwnerExit() {}
    // The owner's position, rotation or scale was set from outside.
    virtual void onOwnerTransformChanged() {}

private:
    Node* owner_ = nullptr;
};

}  // namespace engine
