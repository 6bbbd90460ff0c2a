#pragma once
// Walks a scene tree in drawing order for the desktop runner: children with negative z,
// then the node, then the rest; invisible nodes (and their subtrees) are skipped. Each visit
// gets the node's world transform, displayed opacity and displayed colour.
#include <cstdint>
#include <functional>

#include "engine/scene/Types.h"

namespace engine {

class Node;

struct DrawItem {
    Node* node = nullptr;
    AffineTransform nodeToWorld;
    uint8_t opacity = 255;
    Color3B color;
    int depth = 0;
};

class NodeVisitor {
public:
    virtual ~NodeVisitor() = default;
    virtual void visitNode(const DrawItem& item) = 0;
    // Depth of the node being walked (the root is 0).
    int depth = 0;
};

// Calls `fn` for each node drawn, in order.
void walkInDrawingOrder(Node* root, const std::function<void(const DrawItem&)>& fn);
// The same with `root` placed by `parentToWorld` instead of its parent (a clipping node's stencil).
void walkInDrawingOrder(Node* root, const AffineTransform& parentToWorld,
                        const std::function<void(const DrawItem&)>& fn);

}  // namespace engine
