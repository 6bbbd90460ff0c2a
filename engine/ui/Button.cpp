/*
 * Holds up to three sprite frames and chooses among them each time getDisplayedFrame is asked, so
 * a state change swaps no child nodes. Loading replaces one frame, and loading the normal one also
 * resizes the button until a caller sets a size. Press changes arrive through onPressStateChanged,
 * which applies and undoes the zoom.
 */
#include "engine/ui/Button.h"

#include "engine/base/ContentFaults.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine::ui {

Button* Button::create() { return createAutoreleased<Button>(); }

Button* Button::create(const std::string& normalImage, const std::string& selectedImage,
                       const std::string& disableImage, TextureResType type) {
    return createAutoreleased<Button>(normalImage, selectedImage, disableImage, type);
}

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

bool Button::init(const std::string& normalImage, const std::string& selectedImage, const std::string& disableImage,
                  TextureResType type) {
    if (!init()) return false;
    loadTextures(normalImage, selectedImage, disableImage, type);
    return true;
}

// An empty name means "no picture" and returns null without logging, so optional states stay
// quiet. With PLIST the frame must already be in the cache; otherwise the file is loaded as a
// texture and the frame covers all of it.
SpriteFrame* Button::loadFrame(const std::string& name, TextureResType type) {
    if (name.empty()) return nullptr;
    if (type == TextureResType::PLIST) {
        SpriteFrame* frame = SpriteFrameCache::getInstance()->findSpriteFrame(name);
        if (!frame) logContentFault(name, "ui::Button: no sprite frame \"%s\" in the cache; no picture", name.c_str());
        return frame;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(name);
    if (!texture) {
        logContentFault(name, "ui::Button: cannot read picture \"%s\"; no picture", name.c_str());
        return nullptr;
    }
    const Size size = texture->getContentSize();
    return SpriteFrame::createWithTexture(texture, Rect(0.0f, 0.0f, size.width, size.height));
}

void Button::loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(selected, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    normal_.reset(loadFrame(name, type));
    adaptSize();
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) { pressed_.reset(loadFrame(name, type)); }

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    disabled_.reset(loadFrame(name, type));
}

SpriteFrame* Button::getDisplayedFrame() const {
    if (!isEnabled() && disabled_) return disabled_.get();
    if (isHighlighted() && pressed_) return pressed_.get();
    return normal_.get();
}

// adapting_ tells adaptSize's own call from one made by a caller. After a caller sets 200x60,
// loading a 120x40 normal picture leaves the button at 200x60.
void Button::setContentSize(const Size& size) {
    if (!adapting_) sizeGiven_ = true;
    Widget::setContentSize(size);
}

void Button::adaptSize() {
    if (sizeGiven_) return;
    adapting_ = true;
    // With no normal picture the size becomes zero.
    setContentSize(normal_ ? normal_->getOriginalSize() : Size::ZERO);
    adapting_ = false;
}

// zoomed_ lets repeated notifications pass without compounding the scale: from 2.0 with a zoom
// scale of 0.1 it goes to 2.2 once. Release restores the saved values instead of dividing, so
// changing zoomScale_ during a press does no harm.
void Button::onPressStateChanged() {
    const bool zoom = zoomWhenPressed_ && isHighlighted() && isEnabled();
    if (zoom && !zoomed_) {
        scaleXBeforeZoom_ = getScaleX();
        scaleYBeforeZoom_ = getScaleY();
        setScale(scaleXBeforeZoom_ * (1.0f + zoomScale_), scaleYBeforeZoom_ * (1.0f + zoomScale_));
        zoomed_ = true;
    } else if (!zoom && zoomed_) {
        setScale(scaleXBeforeZoom_, scaleYBeforeZoom_);
        zoomed_ = false;
    }
}

}  // namespace engine::ui
