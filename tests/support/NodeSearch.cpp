/*
 * Searches node trees recursively, testing a node before its descendants and stopping at the first
 * match, so with duplicates the earlier branch wins.
 */
#include "support/NodeSearch.h"

#include "engine/scene/Node.h"
#include "engine/ui/ControlButton.h"

namespace testsupport {

engine::Node* findNamed(engine::Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (engine::Node* child : root->getChildren()) {
        if (engine::Node* found = findNamed(child, name)) return found;
    }
    return nullptr;
}

engine::ControlButton* findButtonTagged(engine::Node* root, int tag) {
    if (!root) return nullptr;
    // Starts at the children, so a root that is itself a matching button is not returned.
    for (engine::Node* child : root->getChildren()) {
        auto* button = dynamic_cast<engine::ControlButton*>(child);
        if (button && button->getTag() == tag) return button;
        // Searched whatever the child's type, since buttons may sit inside plain nodes.
        if (engine::ControlButton* inner = findButtonTagged(child, tag)) return inner;
    }
    return nullptr;
}

engine::Vec2 worldCentre(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    return node.convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

}  // namespace testsupport
