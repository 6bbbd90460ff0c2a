#include "engine/layout/LayerLoaders.h"

#include <nlohmann/json.hpp>

namespace engine {

bool LayerLoader::applyProperty(Node* node, const std::string& name, const nlohmann::json& value,
                                const LayoutPropertyContext& context) {
    // Touch handling belongs to the class behind the layer; the flag is accepted and left.
    if (name == "touchEnabled") return true;
    return NodeLoader::applyProperty(node, name, value, context);
}

}  // namespace engine
