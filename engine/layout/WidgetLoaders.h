#pragma once
// The loaders of the UI widgets and effects that every default library holds:
// "ControlButton", "Scale9Sprite", "ScrollView", "Menu", "MenuItem" and "ParticleSystem".
#include "engine/layout/ControlButtonLoader.h"
#include "engine/layout/NodeLoader.h"
#include "engine/layout/ParticleSystemLoader.h"
#include "engine/layout/Scale9SpriteLoader.h"
#include "engine/layout/ScrollViewLoader.h"

namespace engine {

// Until the menu classes are part of the engine these make plain nodes that keep the
// geometry and the tree; a menu item's handler is still resolved.
class MenuLoader : public NodeLoader {
public:
    ENGINE_LAYOUT_LOADER(MenuLoader, Node)
    const char* getKindName() const override { return "Menu"; }
};

class MenuItemLoader : public NodeLoader {
public:
    ENGINE_LAYOUT_LOADER(MenuItemLoader, Node)
    const char* getKindName() const override { return "MenuItem"; }
    bool applyProperty(Node* node, const std::string& name, const nlohmann::json& value,
                       const LayoutPropertyContext& context) override;
};

}  // namespace engine
