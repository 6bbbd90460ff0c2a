/*
 * Turns rectangles of textures, given in points, into canvas calls in image pixels. A part of a
 * frame passes from drawFramePart, which unpacks the frame, through drawUprightPart, which finds
 * where the part is stored, to drawTexturePart, which scales it and draws. drawSprite shows the
 * whole texture rectangle and so goes straight to the last step, with spriteQuad giving the place
 * and spriteToPixels the transform.
 */
#include "desktop/core/render/SpriteDrawing.h"

#include "desktop/core/render/ImageStore.h"
#include "desktop/core/render/NodeDrawers.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace desktop {

void drawTexturePart(DrawContext& ctx, const engine::AffineTransform& toPixels, engine::Texture2D* texture,
                     const engine::Rect& textureRect, bool rotated, const engine::Rect& local, Tint tint,
                     const PixelFilter* keep) {
    const Image* image = ctx.images.imageFor(texture);
    // A texture without an image draws nothing, and the callers are not told.
    if (!image) return;
    // Texture rectangles are in points while the image is in pixels: at a content scale of 2, a
    // part at x=10 starts at pixel 20.
    const float s = ctx.contentScale;
    const ImageRegion region{image,
                             textureRect.origin.x * s,
                             textureRect.origin.y * s,
                             textureRect.size.width * s,
                             textureRect.size.height * s,
                             rotated};
    if (keep) {
        ctx.canvas.drawImageWhere(toPixels, local, region, tint, *keep);
    } else {
        ctx.canvas.drawImage(toPixels, local, region, tint);
    }
}

void drawUprightPart(DrawContext& ctx, const engine::AffineTransform& toPixels, engine::Texture2D* texture,
                     const engine::Rect& textureRect, bool rotated, const engine::Rect& part, const engine::Rect& local,
                     Tint tint, const PixelFilter* keep) {
    const engine::Rect& rect = textureRect;
    engine::Rect stored(rect.origin.x + part.origin.x, rect.origin.y + part.origin.y, part.size.width,
                        part.size.height);
    if (rotated) {
        // Turned clockwise in the picture: the upright top edge is the stored right edge.
        stored.origin.x = rect.origin.x + rect.size.height - part.origin.y - part.size.height;
        stored.origin.y = rect.origin.y + part.origin.x;
    }
    drawTexturePart(ctx, toPixels, texture, stored, rotated, local, tint, keep);
}

void drawFramePart(DrawContext& ctx, const engine::AffineTransform& toPixels, const engine::SpriteFrame& frame,
                   const engine::Rect& part, const engine::Rect& local, Tint tint) {
    drawUprightPart(ctx, toPixels, frame.getTexture(), frame.getRect(), frame.isRotated(), part, local, tint);
}

engine::AffineTransform spriteToPixels(const engine::Sprite& sprite, const engine::DrawItem& item,
                                       const DrawContext& ctx) {
    const engine::Size content = sprite.getContentSize();
    engine::AffineTransform flip = engine::AffineTransform::IDENTITY;
    if (sprite.isFlippedX()) {
        // Mirrors within the content box, x becoming width - x: in a box 100 wide, 10 goes to 90.
        // The flip applies before the node's transform, so a trimmed frame's offset is mirrored
        // with the picture.
        flip.a = -1.0f;
        flip.tx = content.width;
    }
    if (sprite.isFlippedY()) {
        flip.d = -1.0f;
        flip.ty = content.height;
    }
    return ctx.toPixels(item).concat(flip);
}

engine::Rect spriteQuad(const engine::Sprite& sprite) {
    const engine::Size content = sprite.getContentSize();
    const engine::Size shown = sprite.getTextureRect().size;
    engine::Vec2 offset;
    if (const engine::SpriteFrame* frame = sprite.getSpriteFrame()) offset = frame->getOffset();
    // The trimmed picture is centred and then shifted: 60x40 in a 100x100 box with offset (5, -10)
    // lands at (20+5, 30-10) = (25, 20).
    return engine::Rect((content.width - shown.width) / 2.0f + offset.x,
                        (content.height - shown.height) / 2.0f + offset.y, shown.width, shown.height);
}

bool drawSprite(const engine::DrawItem& item, DrawContext& ctx) {
    auto* sprite = dynamic_cast<engine::Sprite*>(item.node);
    if (!sprite) return false;
    if (!sprite->getTexture()) return true;  // an empty sprite shows nothing
    drawTexturePart(ctx, spriteToPixels(*sprite, item, ctx), sprite->getTexture(), sprite->getTextureRect(),
                    sprite->isTextureRectRotated(), spriteQuad(*sprite), tintOf(item));
    return true;
}

}  // namespace desktop
