#pragma once
// Loader of "ControlButton": titles, title fonts, sizes and colours and backgrounds per state
// (a frame of the cache or a picture, cut as a nine-slice sprite), preferred size, zoom on
// touch, enabled, label anchor, and handlers bound to control events.
#include "engine/layout/NodeLoader.h"
#include "engine/ui/ControlButton.h"

namespace engine {

class ControlButtonLoader : public NodeLoader {
public:
    ENGINE_LAYOUT_LOADER(ControlButtonLoader, ControlButton)
    const char* getKindName() const override { return "ControlButton"; }
    bool applyProperty(Node* node, const std::string& name, const nlohmann::json& value,
                       const LayoutPropertyContext& context) override;
};

}  // namespace engine
