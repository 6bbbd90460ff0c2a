#pragma once
// Loader of "ScrollView": the view size ("viewSize", or "size"), the inner container's size
// ("containerSize"), "direction", "bounces", "clipsToBounds" and "enabled". The layout's
// children go into the inner container, placed from its bottom-left corner.
#include "engine/layout/NodeLoader.h"
#include "engine/ui/ScrollView.h"

namespace engine {

class ScrollViewLoader : public NodeLoader {
public:
    ENGINE_LAYOUT_LOADER(ScrollViewLoader, ui::ScrollView)
    const char* getKindName() const override { return "ScrollView"; }
    bool applyProperty(Node* node, const std::string& name, const nlohmann::json& value,
                       const LayoutPropertyContext& context) override;
    Node* getChildContainer(Node* node) override;
};

}  // namespace engine
