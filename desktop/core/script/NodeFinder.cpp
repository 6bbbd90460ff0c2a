#include "desktop/core/script/NodeFinder.h"

#include <algorithm>
#include <array>

#include "engine/render/Label.h"
#include "engine/render/NodeVisitor.h"
#include "engine/scene/Node.h"
#include "engine/ui/ControlButton.h"

namespace desktop {
namespace {
// What a node answers to, in the order a name is tried: what it is called, what it shows,
// what it does (a handler may be shared by several buttons, so it comes last).
enum Match { NAME, MEMBER, TITLE, TEXT, HANDLER, MATCHES };

void noteMatches(engine::Node* node, const std::string& name, std::array<engine::Node*, MATCHES>& found) {
    if (node->getName() == name) found[NAME] = node;
    if (const engine::Node::LayoutNames* layout = node->getLayoutNames()) {
        if (layout->member == name) found[MEMBER] = node;
        if (std::find(layout->handlers.begin(), layout->handlers.end(), name) != layout->handlers.end())
            found[HANDLER] = node;
    }
    if (auto* button = dynamic_cast<engine::ControlButton*>(node); button && button->getCurrentTitle() == name)
        found[TITLE] = node;
    if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getString() == name) found[TEXT] = node;
}
}  // namespace

engine::Node* findPressTarget(engine::Node* root, const std::string& name) {
    std::array<engine::Node*, MATCHES> found{};
    engine::walkInDrawingOrder(root, [&](const engine::DrawItem& item) { noteMatches(item.node, name, found); });
    const auto first = std::find_if(found.begin(), found.end(), [](engine::Node* node) { return node != nullptr; });
    return first == found.end() ? nullptr : *first;
}

void nodeCentre(const engine::Node& node, float& x, float& y) {
    const engine::Size size = node.getContentSize();
    const engine::Vec2 centre = node.convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    x = centre.x;
    y = centre.y;
}

}  // namespace desktop
