/*
 * Lets a plain function receive the draw items of a scene walk. Both overloads end in Node::visit,
 * which gets a visitor that passes each item on to the function.
 */
#include "engine/render/NodeVisitor.h"

#include "engine/scene/Node.h"

namespace engine {
namespace {
class FunctionVisitor : public NodeVisitor {
public:
    explicit FunctionVisitor(const std::function<void(const DrawItem&)>& fn) : fn_(fn) {}
    void visitNode(const DrawItem& item) override { fn_(item); }

private:
    // A reference, not a copy: the visitor must not outlive the walk's argument.
    const std::function<void(const DrawItem&)>& fn_;
};
}  // namespace

void walkInDrawingOrder(Node* root, const std::function<void(const DrawItem&)>& fn) {
    if (!root) return;
    const Node* parent = root->getParent();
    // Starting from the parent's transform puts a subtree where it stands in the world.
    walkInDrawingOrder(root, parent ? parent->getNodeToWorldTransform() : AffineTransform::IDENTITY, fn);
}

void walkInDrawingOrder(Node* root, const AffineTransform& parentToWorld,
                        const std::function<void(const DrawItem&)>& fn) {
    if (!root || !fn) return;
    FunctionVisitor visitor(fn);
    root->visit(visitor, parentToWorld);
}

}  // namespace engine
