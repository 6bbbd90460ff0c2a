/*
 * Sets up a sprite from a picture file, a texture or a sprite frame and keeps texture, frame,
 * rectangle and content size in step. File and frame names are first looked up in the caches, and
 * the result goes to the matching texture or frame method. Every change of rectangle ends in the
 * three-argument setTextureRect, the one place that writes the rectangle, its rotation and the
 * content size together.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/ContentFaults.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {
// The picture of a file through the texture cache; null, with a log line, when unreadable.
Texture2D* pictureIn(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) logContentFault(filename, "Sprite::initWithFile: cannot read picture \"%s\"", filename.c_str());
    return texture;
}
}  // namespace

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& filename) {
    return createAutoreleasedWith<Sprite>([&](Sprite& s) { return s.initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return createAutoreleasedWith<Sprite>([&](Sprite& s) { return s.initWithFile(filename, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createAutoreleasedWith<Sprite>([&](Sprite& s) { return s.initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return createAutoreleasedWith<Sprite>([&](Sprite& s) { return s.initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createAutoreleasedWith<Sprite>([&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createAutoreleasedWith<Sprite>([&](Sprite& s) { return s.initWithSpriteFrameName(frameName); });
}

// Defined here, where the full texture and frame types held by the RefPtr members are included.
Sprite::~Sprite() = default;

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* texture = pictureIn(filename);
    // The null test stops here, so an unreadable picture is logged once and not again by
    // initWithTexture.
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    Texture2D* texture = pictureIn(filename);
    return texture && initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) {
        log("Sprite::initWithTexture: texture is null");
        return false;
    }
    const Size size = texture->getContentSize();
    return initWithTexture(texture, Rect(0.0f, 0.0f, size.width, size.height), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    // Being virtual, this runs a subclass's init, which sees the sprite before its texture and
    // rectangle are set.
    if (!init()) return false;
    texture_.reset(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite::initWithSpriteFrame: frame is null");
        return false;
    }
    if (!init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->findSpriteFrame(frameName);
    if (!frame) {
        logContentFault(frameName, "Sprite::createWithSpriteFrameName: no sprite frame \"%s\"", frameName.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite::setSpriteFrame: frame is null");
        return;
    }
    // Keeps the frame alive while the members are replaced, including when the caller passes the
    // frame this sprite already holds.
    RefPtr<SpriteFrame> keep(frame);
    frame_.reset(frame);
    texture_.reset(frame->getTexture());
    // The content size is the untrimmed one: a 40x30 rectangle cut from a 64x64 picture gives a
    // 64x64 node, so layout does not depend on the trimming.
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->findSpriteFrame(frameName);
    if (!frame) {
        logContentFault(frameName, "Sprite::setSpriteFrame: no sprite frame \"%s\"", frameName.c_str());
        return;
    }
    setSpriteFrame(frame);
}

// Compares texture and rectangle, not the frame object. Two frames with the same texture and
// rectangle both count as displayed, as does a match set up without any frame.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    if (!frame) return false;
    return frame->getTexture() == texture_.get() && frame->getRect() == textureRect_;
}

void Sprite::setTexture(Texture2D* texture) {
    // The new texture is taken before the frame is let go, since that frame may be what keeps the
    // texture alive.
    texture_.reset(texture);
    frame_.reset();
    // Only a sprite with a zero-sized rectangle takes on the whole picture. One showing 32x32
    // keeps that rectangle, its rotation and its content size when the texture is swapped.
    if (texture && textureRect_.size == Size::ZERO) {
        const Size size = texture->getContentSize();
        setTextureRect(Rect(0.0f, 0.0f, size.width, size.height));
    }
}

void Sprite::setTexture(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) {
        logContentFault(filename, "Sprite::setTexture: cannot read picture \"%s\"", filename.c_str());
        return;
    }
    setTexture(texture);
}

// Also clears the rotation flag and makes the content size equal to the rectangle's; texture and
// frame stay as they are.
void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    textureRect_ = rect;
    rectRotated_ = rotated;
    setContentSize(untrimmedSize);
}

}  // namespace engine
