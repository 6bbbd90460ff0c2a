#pragma once
// Drawing parts of textures: the sprite drawer and the helpers that nine-slice pictures and
// progress bars share with it.
#include "desktop/core/render/DrawContext.h"

namespace engine {
class Sprite;
class SpriteFrame;
class Texture2D;
}  // namespace engine

namespace desktop {

// Draws `textureRect` (points within the texture, unrotated size) of the texture over `local`.
void drawTexturePart(DrawContext& ctx, const engine::AffineTransform& toPixels, engine::Texture2D* texture,
                     const engine::Rect& textureRect, bool rotated, const engine::Rect& local, Tint tint,
                     const PixelFilter* keep = nullptr);

// Draws `part` of a texture rectangle (points from its top-left as it shows upright) over `local`;
// a rotated rectangle is read turned back. `keep`, when given, limits drawing to the local points
// it accepts.
void drawUprightPart(DrawContext& ctx, const engine::AffineTransform& toPixels, engine::Texture2D* texture,
                     const engine::Rect& textureRect, bool rotated, const engine::Rect& part, const engine::Rect& local,
                     Tint tint, const PixelFilter* keep = nullptr);
void drawFramePart(DrawContext& ctx, const engine::AffineTransform& toPixels, const engine::SpriteFrame& frame,
                   const engine::Rect& part, const engine::Rect& local, Tint tint);

// Node space → pixels for a sprite, with its flips applied around its content box.
engine::AffineTransform spriteToPixels(const engine::Sprite& sprite, const engine::DrawItem& item,
                                       const DrawContext& ctx);

// Where a sprite's texture rectangle sits in its content box (trimmed frames are offset).
engine::Rect spriteQuad(const engine::Sprite& sprite);

}  // namespace desktop
