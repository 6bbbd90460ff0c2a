#pragma once
// The software renderer's drawing surface: an RGBA picture with a clip rectangle, onto which
// flat and picture-filled quads are blended (source over). A quad is a rectangle of some local
// space placed on the canvas by an affine transform (local → pixels, rows top down), so one
// routine draws rotated, scaled, skewed and mirrored nodes alike.
#include "desktop/core/render/Image.h"
#include "engine/scene/Types.h"

namespace desktop {

// A rectangle of whole pixels, [x0, x1) × [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    PixelRect intersect(const PixelRect& o) const;
};

// Straight-alpha colour multiplied into every drawn pixel: rgb by the node's colour, a by its opacity.
struct Tint {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Which part of a picture fills the quad. `rotated`: the part is stored turned 90° clockwise
// (its width runs down the picture), as sheets store rotated frames.
struct ImageRegion {
    const Image* image = nullptr;
    float x = 0, y = 0, width = 0, height = 0;  // in picture pixels, unrotated size
    bool rotated = false;
};

class Canvas {
public:
    explicit Canvas(Image& target);

    Image& target() { return target_; }
    const PixelRect& clip() const { return clip_; }
    // Limits drawing to the rectangle (within the picture).
    void setClip(const PixelRect& rect);
    void resetClip();

    // Additive blending (glowing particles) instead of source over, until turned off.
    void setAdditive(bool additive) { additive_ = additive; }
    bool additive() const { return additive_; }

    void clear(Rgba color);
    void fillRect(const PixelRect& rect, Rgba color);
    // Fills `local` (mapped by `toPixels`) with one colour.
    void fillQuad(const engine::AffineTransform& toPixels, const engine::Rect& local, Rgba color);
    // Fills `local` with `region` stretched over it: the region's top-left at the local rectangle's top-left
    // (local y grows upwards).
    void drawImage(const engine::AffineTransform& toPixels, const engine::Rect& local, const ImageRegion& region,
                   Tint tint);

private:
    // Calls shade(u, v, dst) for each pixel whose centre maps inside `local`.
    template <class Shade>
    void rasterize(const engine::AffineTransform& toPixels, const engine::Rect& local, Shade&& shade);

    void blend(Rgba& dst, Rgba src) const;

    Image& target_;
    PixelRect clip_;
    bool additive_ = false;
};

// Source-over blend of a straight-alpha colour onto a pixel.
void blendOnto(Rgba& dst, Rgba src);
// Adds the colour, weighted by its alpha, to the pixel.
void addOnto(Rgba& dst, Rgba src);

}  // namespace desktop
