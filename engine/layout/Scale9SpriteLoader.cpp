/*
 * Applies the nine-slice properties of a layout node, one per call. "sheet", "insets" and
 * "preferredSize" return early, while "frame" and "file" share the string check at the end and
 * differ only in how the sprite frame is looked up.
 */
#include "engine/layout/Scale9SpriteLoader.h"

#include <nlohmann/json.hpp>

#include "engine/base/ContentFaults.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutValues.h"
#include "engine/layout/LoaderHelpers.h"

namespace engine {
namespace {
namespace lv = layout_values;
using namespace loader_helpers;
constexpr const char* kKind = "Scale9Sprite";
constexpr const char* kStaysEmpty = "the nine-slice sprite stays empty";
}  // namespace

bool Scale9SpriteLoader::applyProperty(Node* node, const std::string& name, const nlohmann::json& value,
                                       const LayoutPropertyContext& context) {
    if (!isOneOf(name, {"sheet", "frame", "file", "insets", "preferredSize"}))
        return NodeLoader::applyProperty(node, name, value, context);
    auto* sprite = dynamic_cast<ui::Scale9Sprite*>(node);
    if (!sprite) {
        logContentFault(sourceOf(context), "LayoutReader: %s: property \"%s\" needs a nine-slice sprite; skipped",
                        sourceOf(context).c_str(), name.c_str());
        return true;
    }
    // Loading a sheet does not touch the sprite. Since each call handles a single property, the
    // caller has to pass "sheet" before a "frame" that comes from it.
    if (name == "sheet") {
        loadSheet(context, kKind, value);
        return true;
    }
    if (name == "insets")
        return setParsed(context, kKind, name, lv::toRect(value), [&](const Rect& v) { sprite->setCapInsets(v); });
    // Percentages here are taken of the parent's size, not of the frame or picture.
    if (name == "preferredSize")
        return setParsed(context, kKind, name, lv::toSize(value, context.parentSize),
                         [&](Size v) { sprite->setPreferredSize(v); });
    const auto text = lv::toString(value);
    if (!text || text->empty()) {
        logBadValue(context, kKind, name);
        return true;
    }
    SpriteFrame* frame =
        name == "frame" ? findFrame(context, *text, kStaysEmpty) : pictureFrame(context, *text, kStaysEmpty);
    // When the lookup gives null the sprite keeps the frame it had, and the property still counts
    // as handled.
    if (frame) sprite->setSpriteFrame(frame);
    return true;
}

}  // namespace engine
