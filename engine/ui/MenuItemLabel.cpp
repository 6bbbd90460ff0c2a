/*
 * Wraps a node as the item's only picture and keeps the item's size equal to it, so the touch area
 * follows the text. Selection is shown by scale and disabling by colour; the scale and colour to
 * return to are remembered in the item.
 */
#include "engine/ui/MenuItemLabel.h"

#include "engine/render/Label.h"

namespace engine {

MenuItemLabel* MenuItemLabel::create(Node* label) { return create(label, nullptr); }

MenuItemLabel* MenuItemLabel::create(Node* label, const Callback& callback) {
    return createAutoreleasedWith<MenuItemLabel>(&MenuItemLabel::initWithLabel, label, callback);
}

bool MenuItemLabel::initWithLabel(Node* label, const Callback& callback) {
    if (!initWithCallback(callback)) return false;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (label_) removeChild(label_, true);
    label_ = label;
    if (label_) {
        // With its bottom left corner at the origin, the label fills the item's content rectangle
        // exactly.
        label_->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        label_->setPosition(0.0f, 0.0f);
        addChild(label_);
    }
    fitToLabel();
}

void MenuItemLabel::fitToLabel() { setContentSize(label_ ? label_->getContentSize() : Size::ZERO); }

void MenuItemLabel::setString(const std::string& text) {
    if (auto* label = dynamic_cast<Label*>(label_)) {
        label->setString(text);
        fitToLabel();
    }
}

std::string MenuItemLabel::getString() const {
    const auto* label = dynamic_cast<const Label*>(label_);
    return label ? label->getString() : std::string();
}

void MenuItemLabel::activate() {
    if (!isEnabled()) return;
    // The zoom is undone before the callback runs, because the item may no longer exist
    // afterwards.
    unselected();
    MenuItem::activate();
}

void MenuItemLabel::selected() {
    if (!isEnabled()) return;
    MenuItem::selected();
    // A repeated call must not zoom again: from scale 2 the item goes to 2.4, and a second pass
    // would store 2.4 and go to 2.88.
    if (!zoomed_) {
        scaleBeforeZoom_ = getScaleX();
        setScale(scaleBeforeZoom_ * SELECTED_ZOOM);
        zoomed_ = true;
    }
}

void MenuItemLabel::unselected() {
    MenuItem::unselected();
    if (zoomed_) {
        setScale(scaleBeforeZoom_);
        zoomed_ = false;
    }
}

void MenuItemLabel::setEnabled(bool enabled) {
    if (enabled == isEnabled()) return;
    MenuItem::setEnabled(enabled);
    Node::setColor(enabled ? colorBackup_ : disabledColor_);
}

void MenuItemLabel::setColor(const Color3B& color) {
    // Remembered even while disabled, so the colour appears once the item is enabled again.
    colorBackup_ = color;
    if (isEnabled()) Node::setColor(color);
}

}  // namespace engine
