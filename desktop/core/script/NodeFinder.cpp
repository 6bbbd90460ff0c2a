#include "desktop/core/script/NodeFinder.h"

#include "engine/scene/Node.h"

namespace desktop {

engine::Node* findNamedNode(engine::Node* root, const std::string& name) {
    if (!root || !root->isVisible()) return nullptr;
    if (root->getName() == name) return root;
    for (engine::Node* child : root->getChildren())
        if (engine::Node* found = findNamedNode(child, name)) return found;
    return nullptr;
}

bool nodeCentre(const engine::Node& node, float& x, float& y) {
    const engine::Size size = node.getContentSize();
    const engine::Vec2 centre = node.convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    x = centre.x;
    y = centre.y;
    return true;
}

}  // namespace desktop
