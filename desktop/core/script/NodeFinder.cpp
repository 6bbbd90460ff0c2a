/*
 * Locates the node a press refers to and the point to press. One walk in drawing order fills three
 * candidates, by name, title and text, and each later match replaces the earlier one, leaving the
 * last drawn.
 */
#include "desktop/core/script/NodeFinder.h"

#include "engine/render/Label.h"
#include "engine/render/NodeVisitor.h"
#include "engine/scene/Node.h"
#include "engine/ui/ControlButton.h"

namespace desktop {

engine::Node* findPressTarget(engine::Node* root, const std::string& name) {
    engine::Node* byName = nullptr;
    engine::Node* byTitle = nullptr;
    engine::Node* byText = nullptr;
    engine::walkInDrawingOrder(root, [&](const engine::DrawItem& item) {
        engine::Node* node = item.node;
        if (node->getName() == name) byName = node;
        if (auto* button = dynamic_cast<engine::ControlButton*>(node); button && button->getCurrentTitle() == name) {
            byTitle = node;
        }
        if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getString() == name) byText = node;
    });
    // The kind of match outranks drawing order: a named node wins even when a matching label is
    // drawn over it.
    return byName ? byName : byTitle ? byTitle : byText;
}

void nodeCentre(const engine::Node& node, float& x, float& y) {
    const engine::Size size = node.getContentSize();
    const engine::Vec2 centre = node.convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    x = centre.x;
    y = centre.y;
}

}  // namespace desktop
