#pragma once
// Loader of "Label": a TrueType label ("text", "font", "fontSize", "dimensions",
// "hAlign", "vAlign", "textColor").
#include "engine/layout/NodeLoader.h"
#include "engine/render/Label.h"

namespace engine {

class LabelLoader : public NodeLoader {
public:
    ENGINE_LAYOUT_LOADER(LabelLoader, Label)
    const char* getKindName() const override { return "Label"; }
    bool applyProperty(Node* node, const std::string& name, const nlohmann::json& value,
                       const LayoutPropertyContext& context) override;
};

}  // namespace engine
