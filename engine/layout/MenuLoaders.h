#pragma once
// Loaders of menus. "Menu": a menu layer standing where the layout puts it ((0, 0) unless
// positioned), with "enabled". "MenuItem": a text item when the layout gives a "text" (with
// "font", "fontSize", "textColor" and "disabledColor"), a picture item when it names frames
// ("normal", "selected", "disabled", with their "sheet"), else a plain item of its "size";
// each with "enabled" and a "handler" that is called with the item.
#include "engine/layout/NodeLoader.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

namespace engine {

class MenuLoader : public NodeLoader {
public:
    static MenuLoader* loader() { return createAutoreleased<MenuLoader>(); }
    const char* getKindName() const override { return "Menu"; }
    bool applyProperty(Node* node, const std::string& name, const nlohmann::json& value,
                       const LayoutPropertyContext& context) override;

protected:
    Node* createNode(const LayoutPropertyContext& context) override;
};

class MenuItemLoader : public NodeLoader {
public:
    static MenuItemLoader* loader() { return createAutoreleased<MenuItemLoader>(); }
    const char* getKindName() const override { return "MenuItem"; }
    bool applyProperty(Node* node, const std::string& name, const nlohmann::json& value,
                       const LayoutPropertyContext& context) override;

protected:
    Node* createNode(const LayoutPropertyContext& context) override;
};

}  // namespace engine
