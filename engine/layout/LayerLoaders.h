#pragma once
// Loaders of layers: "Layer" (window-sized unless the layout gives a size; "touchEnabled"
// is accepted and left to the class) and "LayerColor" (colour and opacity from the node
// properties).
#include "engine/layout/NodeLoader.h"
#include "engine/scene/LayerColor.h"

namespace engine {

class LayerLoader : public NodeLoader {
public:
    ENGINE_LAYOUT_LOADER(LayerLoader, Layer)
    const char* getKindName() const override { return "Layer"; }
    bool applyProperty(Node* node, const std::string& name, const nlohmann::json& value,
                       const LayoutPropertyContext& context) override;
};

class LayerColorLoader : public LayerLoader {
public:
    ENGINE_LAYOUT_LOADER(LayerColorLoader, LayerColor)
    const char* getKindName() const override { return "LayerColor"; }
};

}  // namespace engine
