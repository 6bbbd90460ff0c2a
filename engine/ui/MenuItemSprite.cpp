/*
 * Holds up to three child pictures and shows one at a time. Each change of picture or state ends
 * in showImageForState(), which works out visibility afresh from the base class's flags. The base
 * method therefore has to run first in each override.
 */
#include "engine/ui/MenuItemSprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, const Callback& callback) {
    return createAutoreleasedWith<MenuItemSprite>(&MenuItemSprite::initWithNormalSprite, normal, selected, disabled,
                                                  callback);
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const Callback& callback) {
    if (!initWithCallback(callback)) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replace(Node*& slot, Node* image, int z) {
    // Setting the same picture again must stop here, since removing it first could free the very
    // node about to be added.
    if (slot == image) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (slot) {
        slot->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        slot->setPosition(0.0f, 0.0f);
        addChild(slot, z);
    }
    showImageForState();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replace(normal_, image, 0);
    // Only the normal picture sets the size, so the touch area does not change with the state.
    setContentSize(normal_ ? normal_->getContentSize() : Size::ZERO);
}

void MenuItemSprite::setSelectedImage(Node* image) { replace(selected_, image, 0); }

void MenuItemSprite::setDisabledImage(Node* image) { replace(disabled_, image, 0); }

void MenuItemSprite::showImageForState() {
    // Normal is the fallback: a disabled item without a disabled picture shows it even when
    // selected, because the selected picture also requires the item to be enabled.
    Node* shown = normal_;
    if (!isEnabled() && disabled_) shown = disabled_;
    if (isEnabled() && isSelected() && selected_) shown = selected_;
    for (Node* image : {normal_, selected_, disabled_})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    showImageForState();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showImageForState();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showImageForState();
}

}  // namespace engine
