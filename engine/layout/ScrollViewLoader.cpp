/*
 * Applies the scroll-view properties of a layout node and redirects its children into the inner
 * container. Each value is parsed to an optional and passed to setParsed together with the setter
 * to use, so the parsing rules stay apart from the view. Names outside the list go to the base
 * loader.
 */
#include "engine/layout/ScrollViewLoader.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/base/ContentFaults.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutValues.h"
#include "engine/layout/LoaderHelpers.h"

namespace engine {
namespace {

namespace lv = layout_values;
using namespace loader_helpers;
using Direction = ui::ScrollView::Direction;
constexpr const char* kKind = "ScrollView";

// Matching is exact and case-sensitive: "both" gives BOTH, while "Both" or a number gives nullopt.
std::optional<Direction> toDirection(const nlohmann::json& value) {
    if (value == "vertical") return Direction::VERTICAL;
    if (value == "horizontal") return Direction::HORIZONTAL;
    if (value == "both") return Direction::BOTH;
    if (value == "none") return Direction::NONE;
    return std::nullopt;
}

}  // namespace

bool ScrollViewLoader::applyProperty(Node* node, const std::string& name, const nlohmann::json& value,
                                     const LayoutPropertyContext& context) {
    if (!isOneOf(name, {"viewSize", "containerSize", "direction", "bounces", "clipsToBounds", "enabled"}))
        return NodeLoader::applyProperty(node, name, value, context);
    auto* view = dynamic_cast<ui::ScrollView*>(node);
    if (!view) {
        logContentFault(sourceOf(context), "LayoutReader: %s: property \"%s\" needs a scroll view; skipped",
                        sourceOf(context).c_str(), name.c_str());
        // Reports the name as handled, because it does belong to this kind even though the node
        // cannot take it.
        return true;
    }
    if (name == "viewSize")
        return setParsed(context, kKind, name, lv::toSize(value, context.parentSize),
                         [&](Size v) { view->setContentSize(v); });
    // Measured against the parent of the scroll view, like "viewSize". With a parent 800 wide and
    // a view 400 wide, a container width of 100% is 800, not 400.
    if (name == "containerSize")
        return setParsed(context, kKind, name, lv::toSize(value, context.parentSize),
                         [&](Size v) { view->setInnerContainerSize(v); });
    if (name == "direction")
        return setParsed(context, kKind, name, toDirection(value), [&](Direction v) { view->setDirection(v); });
    if (name == "bounces")
        return setParsed(context, kKind, name, lv::toBool(value), [&](bool v) { view->setBounceEnabled(v); });
    if (name == "clipsToBounds")
        return setParsed(context, kKind, name, lv::toBool(value), [&](bool v) { view->setClippingEnabled(v); });
    // Only "enabled" can still be left here, as the list at the top admits no other name.
    return setParsed(context, kKind, name, lv::toBool(value), [&](bool v) { view->setEnabled(v); });
}

Node* ScrollViewLoader::getChildContainer(Node* node) {
    auto* view = dynamic_cast<ui::ScrollView*>(node);
    // A node that is not a scroll view is returned itself, so its children still get a parent.
    return view ? view->getInnerContainer() : node;
}

}  // namespace engine
