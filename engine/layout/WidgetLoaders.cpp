/*
 * Applies a menu item's properties: the handler goes to the reader, a fixed set of names is
 * accepted without effect here, and other names go on to NodeLoader.
 */
#include "engine/layout/WidgetLoaders.h"

#include <nlohmann/json.hpp>

#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderHelpers.h"

namespace engine {

bool MenuItemLoader::applyProperty(Node* node, const std::string& name, const nlohmann::json& value,
                                   const LayoutPropertyContext& context) {
    if (name == "handler") {
        if (context.reader) context.reader->resolveMenuHandler(value);
        return true;
    }
    // Returning true ends the lookup, so NodeLoader is not asked about these names.
    if (loader_helpers::isOneOf(name, {"sheet", "normal", "selected", "disabled", "enabled"})) return true;
    return NodeLoader::applyProperty(node, name, value, context);
}

}  // namespace engine
