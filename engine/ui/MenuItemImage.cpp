/*
 * Turns file names or sprite frames into sprites and hands them to the inherited image setters,
 * which own the choice of what is visible. An item always starts without pictures and gains them
 * one by one.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/scene/Sprite.h"

namespace engine {
namespace {
// An empty name yields no picture without a load being tried, so leaving out the disabled image
// does not count as a failed read.
Node* pictureOrNothing(const std::string& file) { return file.empty() ? nullptr : Sprite::create(file); }
Node* frameOrNothing(SpriteFrame* frame) { return frame ? Sprite::createWithSpriteFrame(frame) : nullptr; }
}  // namespace

MenuItemImage* MenuItemImage::create() { return createAutoreleased<MenuItemImage>(); }

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, const Callback& callback) {
    MenuItemImage* item = create();
    if (!item) return nullptr;
    item->setNormalImage(pictureOrNothing(normalImage));
    item->setSelectedImage(pictureOrNothing(selectedImage));
    item->setDisabledImage(pictureOrNothing(disabledImage));
    item->setCallback(callback);
    return item;
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const Callback& callback) {
    return create(normalImage, selectedImage, "", callback);
}

// Runs the base set-up with empty slots; the size is zero until a normal image arrives.
bool MenuItemImage::init() { return initWithNormalSprite(nullptr, nullptr, nullptr, nullptr); }

// A null frame clears the slot, and here the item's size drops to zero with it.
void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) { setNormalImage(frameOrNothing(frame)); }

void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) { setSelectedImage(frameOrNothing(frame)); }

void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) { setDisabledImage(frameOrNothing(frame)); }

}  // namespace engine
