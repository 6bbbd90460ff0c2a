/*
 * Creates sprite frames, each a rectangle of a texture plus the data to place a trimmed picture.
 * The file version gets its texture from the texture cache, and the creation paths all meet in the
 * full createWithTexture. The frame holds its texture through a counted pointer.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/base/ContentFaults.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) {
        logContentFault(filename, "SpriteFrame::create: cannot read picture \"%s\"", filename.c_str());
        return nullptr;
    }
    return createWithTexture(texture, rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    // A plain rectangle counts as untrimmed: no rotation, no offset, and an original size equal to
    // the rectangle's.
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
    return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize) {
    if (!texture) {
        log("SpriteFrame: texture is null");
        return false;
    }
    texture_.reset(texture);
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

SpriteFrame::~SpriteFrame() = default;

// Rectangle, offset and original size stay as they were, so the new texture needs the same layout.
void SpriteFrame::setTexture(Texture2D* texture) { texture_.reset(texture); }

}  // namespace engine
