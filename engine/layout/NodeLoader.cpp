/*
 * Creates a node and applies its JSON properties in three passes, so that the order of keys in the
 * layout does not matter between groups. Derived loaders override createNode to choose the node
 * and applyProperty to add names, passing the rest down to the version here. applyProperty returns
 * false only for an unknown name, which loadNode logs; a known name with a bad value is logged on
 * the spot and returns true.
 */
#include "engine/layout/NodeLoader.h"

#include <array>
#include <nlohmann/json.hpp>

#include "engine/base/ContentFaults.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutValues.h"
#include "engine/layout/LoaderHelpers.h"

namespace engine {
namespace {

namespace lv = layout_values;
using loader_helpers::logBadValue;
using loader_helpers::sourceOf;

// Sheets come first, so their frames can be named; then content, then geometry, so a size
// given by the layout wins over a frame's size.
constexpr std::array<const char*, 8> kContentProperties = {"frame", "file",  "font",       "fontSize",
                                                           "text",  "title", "dimensions", "titles"};
// Must stay one more than the highest number passOf returns, or the last group would never be
// applied.
constexpr int kPropertyPasses = 3;

// For {"frame", "sheet", "size"} this gives 1, 0 and 2, so the sheet is loaded, then the frame
// set, then the size. Names not listed, unknown ones included, fall into the last pass.
int passOf(const std::string& name) {
    if (name == "sheet") return 0;
    for (const char* content : kContentProperties)
        if (name == content) return 1;
    return 2;
}

}  // namespace

NodeLoader* NodeLoader::loader() { return createAutoreleased<NodeLoader>(); }

Node* NodeLoader::createNode(const LayoutPropertyContext&) { return Node::create(); }

Node* NodeLoader::loadNode(const nlohmann::json& properties, const LayoutPropertyContext& givenContext) {
    // A copy, so the caller's context keeps its own properties pointer. The pointer set here
    // refers to the caller's JSON and is good only while that lives.
    LayoutPropertyContext context = givenContext;
    context.properties = properties.is_object() ? &properties : nullptr;
    // createNode already sees the properties, which lets a loader pick the node's class from them.
    Node* node = createNode(context);
    if (!node) {
        logContentFault(sourceOf(context), "LayoutReader: %s: the %s loader made no node", sourceOf(context).c_str(),
                        getKindName());
        return nullptr;
    }
    // Null counts as having no properties and is not logged; other values that are not objects
    // are.
    if (properties.is_null()) return node;
    if (!properties.is_object()) {
        logContentFault(sourceOf(context), "LayoutReader: %s: \"properties\" of a %s is not an object; ignored",
                        sourceOf(context).c_str(), getKindName());
        return node;
    }
    for (int pass = 0; pass < kPropertyPasses; ++pass) {
        // Within a pass the keys come in the JSON object's sorted order, so "anchor" is applied
        // before "position" however the layout lists them.
        for (auto it = properties.begin(); it != properties.end(); ++it) {
            if (passOf(it.key()) != pass) continue;
            if (!applyProperty(node, it.key(), it.value(), context))
                logContentFault(sourceOf(context), "LayoutReader: %s: unknown property \"%s\" of a %s; skipped",
                                sourceOf(context).c_str(), it.key().c_str(), getKindName());
        }
    }
    return node;
}

bool NodeLoader::applyProperty(Node* node, const std::string& name, const nlohmann::json& value,
                               const LayoutPropertyContext& context) {
    // Reads the value with `parse` and hands it to `set`; a value of the wrong shape is logged.
    auto with = [&](auto parsed, auto set) {
        // The setter runs only for a parsed value, so a bad one leaves the node's current setting
        // alone.
        if (parsed)
            set(*parsed);
        else
            logBadValue(context, getKindName(), name);
        return true;
    };
    const Size& parentSize = context.parentSize;
    if (name == "position") return with(lv::toPosition(value, parentSize), [&](Vec2 v) { node->setPosition(v); });
    if (name == "anchor") return with(lv::toVec2(value), [&](Vec2 v) { node->setAnchorPoint(v); });
    if (name == "ignoreAnchor") return with(lv::toBool(value), [&](bool v) { node->ignoreAnchorPointForPosition(v); });
    if (name == "size") return with(lv::toSize(value, parentSize), [&](Size v) { node->setContentSize(v); });
    if (name == "scale") return with(lv::toScale(value), [&](Vec2 v) { node->setScale(v.x, v.y); });
    if (name == "rotation") return with(lv::toFloat(value), [&](float v) { node->setRotation(v); });
    if (name == "opacity") return with(lv::toOpacity(value), [&](uint8_t v) { node->setOpacity(v); });
    if (name == "color") return with(lv::toColor3(value), [&](Color3B v) { node->setColor(v); });
    if (name == "visible") return with(lv::toBool(value), [&](bool v) { node->setVisible(v); });
    if (name == "tag") return with(lv::toInt(value), [&](int v) { node->setTag(v); });
    if (name == "zOrder") return with(lv::toInt(value), [&](int v) { node->setLocalZOrder(v); });
    if (name == "name") return with(lv::toString(value), [&](const std::string& v) { node->setName(v); });
    if (name == "cascadeOpacity") return with(lv::toBool(value), [&](bool v) { node->setCascadeOpacityEnabled(v); });
    if (name == "cascadeColor") return with(lv::toBool(value), [&](bool v) { node->setCascadeColorEnabled(v); });
    // Reached only when no name matched; loadNode turns this into the "unknown property" line.
    return false;
}

}  // namespace engine
