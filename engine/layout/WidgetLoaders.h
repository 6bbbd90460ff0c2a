#pragma once
// Loaders of the UI widgets and effects: "ControlButton" (titles and background frames per
// state, title font, preferred size, zoom on touch, enabled, and a "handler" bound to its
// control events), "Scale9Sprite", "ScrollView", "Menu", "MenuItem" (frames per state and a
// menu "handler") and "ParticleSystem".
//
// Until the UI controls and the particle node are part of the engine these make plain
// nodes that keep the geometry and the tree, and log once per read what they could not make.
#include "engine/layout/NodeLoader.h"

namespace engine {

class ControlButtonLoader : public NodeLoader {
public:
    ENGINE_LAYOUT_LOADER(ControlButtonLoader, Node)
    const char* getKindName() const override { return "ControlButton"; }
    bool applyProperty(Node* node, const std::string& name, const nlohmann::json& value,
                       const LayoutPropertyContext& context) override;
};

class Scale9SpriteLoader : public NodeLoader {
public:
    ENGINE_LAYOUT_LOADER(Scale9SpriteLoader, Node)
    const char* getKindName() const override { return "Scale9Sprite"; }
    bool applyProperty(Node* node, const std::string& name, const nlohmann::json& value,
                       const LayoutPropertyContext& context) override;
};

class ScrollViewLoader : public NodeLoader {
public:
    ENGINE_LAYOUT_LOADER(ScrollViewLoader, Node)
    const char* getKindName() const override { return "ScrollView"; }
    bool applyProperty(Node* node, const std::string& name, const nlohmann::json& value,
                       const LayoutPropertyContext& context) override;
};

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

class ParticleSystemLoader : public NodeLoader {
public:
    ENGINE_LAYOUT_LOADER(ParticleSystemLoader, Node)
    const char* getKindName() const override { return "ParticleSystem"; }
    bool applyProperty(Node* node, const std::string& name, const nlohmann::json& value,
                       const LayoutPropertyContext& context) override;
};

}  // namespace engine
