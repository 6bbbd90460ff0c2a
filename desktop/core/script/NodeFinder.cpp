#include "desktop/core/script/NodeFinder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "desktop/core/record/ClassName.h"
#include "desktop/core/render/NodeDrawers.h"
#include "engine/render/Label.h"
#include "engine/render/NodeVisitor.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Node.h"
#include "engine/ui/ControlButton.h"

namespace desktop {
namespace {
// What a node answers to, in the order a name is tried: what it is called, what it shows,
// what it does (a handler may be shared by several buttons, so it comes last).
enum Match { NAME, MEMBER, TITLE, TEXT, HANDLER, MATCHES };

std::array<bool, MATCHES> matchesOf(engine::Node* node, const std::string& name) {
    std::array<bool, MATCHES> is{};
    is[NAME] = node->getName() == name;
    if (const engine::Node::LayoutNames* layout = node->getLayoutNames()) {
        is[MEMBER] = layout->member == name;
        is[HANDLER] = std::find(layout->handlers.begin(), layout->handlers.end(), name) != layout->handlers.end();
    }
    auto* button = dynamic_cast<engine::ControlButton*>(node);
    is[TITLE] = button && button->getCurrentTitle() == name;
    auto* label = dynamic_cast<engine::Label*>(node);
    is[TEXT] = label && label->getString() == name;
    return is;
}

std::string pointText(const engine::Vec2& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%g, %g)", static_cast<double>(std::round(p.x * 10.0f) / 10.0f),
                  static_cast<double>(std::round(p.y * 10.0f) / 10.0f));
    return text;
}

// Why a tap on the node's centre would not reach it; "" when it would. The clip rules are the
// renderer's: a node is clipped by its ancestors' boxes, not by its own.
std::string unreachable(const engine::Node& node, const engine::Vec2& centre, const engine::Rect& shown) {
    if (!shown.containsPoint(centre)) return "outside the frame, at " + pointText(centre);
    for (const engine::Node* above = node.getParent(); above; above = above->getParent()) {
        for (ClipRule rule : clipRules()) {
            const auto box = rule(*above);
            if (box && !box->containsPoint(above->convertToNodeSpace(centre)))
                return "clipped out of view by its " + classNameOf(*above) + ", at " + pointText(centre);
        }
    }
    return "";
}
}  // namespace

PressTarget findPressTarget(engine::Node* root, const std::string& name, const engine::Rect& shown) {
    // The last match drawn of each kind, tappable or not.
    std::array<PressTarget, MATCHES> tappable{}, refused{};
    engine::walkInDrawingOrder(root, [&](const engine::DrawItem& item) {
        const std::array<bool, MATCHES> is = matchesOf(item.node, name);
        if (std::none_of(is.begin(), is.end(), [](bool match) { return match; })) return;
        const engine::Vec2 centre = nodeCentre(*item.node);
        std::string why = unreachable(*item.node, centre, shown);
        for (std::size_t kind = 0; kind < MATCHES; ++kind) {
            if (!is[kind]) continue;
            if (why.empty()) {
                tappable[kind] = {item.node, centre, ""};
            } else {
                refused[kind] = {nullptr, centre, why};
            }
        }
    });
    for (const PressTarget& target : tappable)
        if (target.node) return target;
    for (const PressTarget& target : refused)
        if (!target.refusal.empty()) return target;
    return {};
}

engine::Rect shownDesignArea() {
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) {
        const engine::Size design = engine::Director::getInstance()->getWinSize();
        return {0.0f, 0.0f, design.width, design.height};
    }
    // The viewport holds the design area; the frame may cut it (fixed width on a short frame).
    const engine::Rect port = view->getViewPortRect();
    const engine::Size frame = view->getFrameSize();
    const float left = std::max(port.getMinX(), 0.0f), right = std::min(port.getMaxX(), frame.width);
    const float bottom = std::max(port.getMinY(), 0.0f), top = std::min(port.getMaxY(), frame.height);
    const float sx = view->getScaleX(), sy = view->getScaleY();
    return {(left - port.origin.x) / sx, (bottom - port.origin.y) / sy, std::max(0.0f, right - left) / sx,
            std::max(0.0f, top - bottom) / sy};
}

engine::Vec2 nodeCentre(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    return node.convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
}

}  // namespace desktop
