#pragma once
// A menu item shown as a text (or any node): it takes the label's size, grows a little
// while selected and shows the disabled colour while disabled.
#include <string>

#include "engine/ui/MenuItem.h"

namespace engine {

class MenuItemLabel : public MenuItem {
public:
    static constexpr float SELECTED_ZOOM = 1.2f;

    static MenuItemLabel* create(Node* label);
    static MenuItemLabel* create(Node* label, const Callback& callback);
    bool initWithLabel(Node* label, const Callback& callback);

    void setLabel(Node* label);
    Node* getLabel() const { return label_; }
    // When the label is a Label.
    void setString(const std::string& text);
    std::string getString() const;
    void setDisabledColor(const Color3B& color) { disabledColor_ = color; }
    const Color3B& getDisabledColor() const { return disabledColor_; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void setColor(const Color3B& color) override;
    const char* getDescription() const override { return "MenuItemLabel"; }

private:
    void fitToLabel();

    Node* label_ = nullptr;  // a child
    Color3B colorBackup_ = Color3B::WHITE;
    Color3B disabledColor_ = Color3B(126, 126, 126);
    float scaleBeforeZoom_ = 1.0f;
    bool zoomed_ = false;
};

}  // namespace engine
