/*
 * Keeps a texture reference, a rectangle in it, and the rotation, offset and untrimmed size that
 * belong to that rectangle. All five are set together by initWithTexture; later only the texture
 * and the rectangle can be replaced.
 */
#pragma once
// A named rectangle of a texture. A frame holds its texture.
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Types.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                          const Size& originalSize);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize);
    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize) {
        return initWithTexture(texture, rect, rotated, offset, originalSize);
    }
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture);
    // In points, within the texture.
    const Rect& getRect() const { return rect_; }
    // originalSize_ keeps its value, so on an untrimmed frame the two sizes differ once the
    // rectangle changes size.
    void setRect(const Rect& rect) { rect_ = rect; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    // The untrimmed size; the sprite's content size.
    const Size& getOriginalSize() const { return originalSize_; }

private:
    // A strong reference, so the texture lives as long as the frame even after TextureCache drops
    // its own.
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
