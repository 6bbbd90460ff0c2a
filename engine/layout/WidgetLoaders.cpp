#include "engine/layout/WidgetLoaders.h"

#include <initializer_list>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"

namespace engine {
namespace {

bool isOneOf(const std::string& name, std::initializer_list<const char*> names) {
    for (const char* candidate : names)
        if (name == candidate) return true;
    return false;
}

// Accepts a widget property that the stand-in node cannot show yet.
bool acceptPending(const char* kind, const std::string& name, const LayoutPropertyContext& context) {
    (void)kind;
    (void)name;
    (void)context;
    return true;
}

}  // namespace

bool ControlButtonLoader::applyProperty(Node* node, const std::string& name, const nlohmann::json& value,
                                        const LayoutPropertyContext& context) {
    if (name == "handler") {
        if (context.reader) context.reader->resolveControlHandler(value);
        return true;
    }
    if (isOneOf(name, {"title", "titles", "titleFont", "titleFontSize", "titleColors", "backgrounds", "preferredSize",
                       "zoomOnTouchDown", "enabled", "labelAnchor"}))
        return acceptPending(getKindName(), name, context);
    return NodeLoader::applyProperty(node, name, value, context);
}

bool Scale9SpriteLoader::applyProperty(Node* node, const std::string& name, const nlohmann::json& value,
                                       const LayoutPropertyContext& context) {
    if (isOneOf(name, {"sheet", "frame", "file", "insets", "preferredSize"}))
        return acceptPending(getKindName(), name, context);
    return NodeLoader::applyProperty(node, name, value, context);
}

bool ScrollViewLoader::applyProperty(Node* node, const std::string& name, const nlohmann::json& value,
                                     const LayoutPropertyContext& context) {
    if (isOneOf(name, {"viewSize", "direction", "bounces", "clipsToBounds", "containerSize"}))
        return acceptPending(getKindName(), name, context);
    return NodeLoader::applyProperty(node, name, value, context);
}

bool MenuItemLoader::applyProperty(Node* node, const std::string& name, const nlohmann::json& value,
                                   const LayoutPropertyContext& context) {
    if (name == "handler") {
        if (context.reader) context.reader->resolveMenuHandler(value);
        return true;
    }
    if (isOneOf(name, {"sheet", "normal", "selected", "disabled", "enabled"}))
        return acceptPending(getKindName(), name, context);
    return NodeLoader::applyProperty(node, name, value, context);
}

bool ParticleSystemLoader::applyProperty(Node* node, const std::string& name, const nlohmann::json& value,
                                         const LayoutPropertyContext& context) {
    if (isOneOf(name, {"file", "positionType", "autoRemove"})) return acceptPending(getKindName(), name, context);
    return NodeLoader::applyProperty(node, name, value, context);
}

}  // namespace engine
