#include "engine/ui/Scale9Sprite.h"

#include "engine/base/ContentFaults.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine::ui {

Scale9Sprite* Scale9Sprite::create() { return createAutoreleased<Scale9Sprite>(); }

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    return createAutoreleasedWith<Scale9Sprite>([&](Scale9Sprite& s) { return s.initWithFile(file, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return createAutoreleasedWith<Scale9Sprite>(
        [&](Scale9Sprite& s) { return s.initWithSpriteFrame(frame, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    return createAutoreleasedWith<Scale9Sprite>(
        [&](Scale9Sprite& s) { return s.initWithSpriteFrameName(frameName, capInsets); });
}

bool Scale9Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        logContentFault(file, "Scale9Sprite: cannot read picture \"%s\"", file.c_str());
        return false;
    }
    const Size size = texture->getContentSize();
    return initWithSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0.0f, 0.0f, size.width, size.height)),
                               capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) {
        log("Scale9Sprite: no sprite frame given");
        return false;
    }
    // The base set-up comes before the frame, as setSpriteFrame() already sets the node's size.
    if (!init()) return false;
    capInsets_ = capInsets;
    setSpriteFrame(frame);
    return true;
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->findSpriteFrame(frameName);
    if (!frame) {
        logContentFault(frameName, "Scale9Sprite: no sprite frame \"%s\" in the cache", frameName.c_str());
        return false;
    }
    return initWithSpriteFrame(frame, capInsets);
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_.reset(frame);
    // Calls the Node version directly: the override would set sizeGiven_, and the size would then
    // stay fixed at the first picture's.
    if (!sizeGiven_) Node::setContentSize(getOriginalSize());
}

Size Scale9Sprite::getOriginalSize() const { return frame_ ? frame_->getOriginalSize() : Size::ZERO; }

Rect Scale9Sprite::getResolvedCapInsets() const {
    // Both sides must be positive, so insets with only a width count as none. A 90 by 60 picture
    // then gets the centre rectangle at (30, 20), sized 30 by 20.
    if (capInsets_.size.width > 0.0f && capInsets_.size.height > 0.0f) return capInsets_;
    const Size size = getOriginalSize();
    return Rect(size.width / 3.0f, size.height / 3.0f, size.width / 3.0f, size.height / 3.0f);
}

void Scale9Sprite::setContentSize(const Size& size) {
    // Setting a size, even the current or a zero one, ends the following of the picture's size.
    sizeGiven_ = true;
    Node::setContentSize(size);
}

}  // namespace engine::ui
