#pragma once
// The software renderer's drawing surface: an RGBA picture with a clip rectangle, onto which
// flat and picture-filled quads are blended (source over). A quad is a rectangle of some local
// space placed on the canvas by an affine transform (local → pixels, rows top down), so one
// routine draws rotated, scaled, skewed and mirrored nodes alike.
#include <functional>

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

// Accepts the local points (u, v) a masked draw may cover.
using PixelFilter = std::function<bool(float u, float v)>;

// How a picture-filled quad reads its picture (Canvas.cpp).
struct ImageSampling;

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
    // As drawImage, only where `keep` accepts the local point (radial progress); slower.
    void drawImageWhere(const engine::AffineTransform& toPixels, const engine::Rect& local, const ImageRegion& region,
                        Tint tint, const PixelFilter& keep);

private:
    static ImageSampling samplingFor(const engine::Rect& local, const ImageRegion& region, Tint tint);
    // Calls shade(u, v, dst) for each pixel whose centre maps inside `local`.
    template <class Shade>
    void rasterize(const engine::AffineTransform& toPixels, const engine::Rect& local, Shade&& shade);

    void blend(Rgba& dst, Rgba src) const;
    template <bool Rotated, bool Plain, bool Additive>
    void drawSampled(const engine::AffineTransform& toPixels, const engine::Rect& local, const ImageSampling& s);

    Image& target_;
    PixelRect clip_;
    bool additive_ = false;
};

// a·b / 255, rounded, without a division.
inline uint8_t mul8(unsigned a, unsigned b) {
    const unsigned t = a * b + 128U;
    return static_cast<uint8_t>((t + (t >> 8)) >> 8);
}

// Source-over blend of a straight-alpha colour onto a pixel (inline: the renderer's inner loop).
inline void blendOnto(Rgba& dst, Rgba src) {
    if (src.a == 255) {
        dst = src;
        return;
    }
    if (src.a == 0) return;
    const unsigned sa = src.a;
    const unsigned inv = 255U - sa;
    if (dst.a == 255) {
        dst.r = static_cast<uint8_t>(mul8(src.r, sa) + mul8(dst.r, inv));
        dst.g = static_cast<uint8_t>(mul8(src.g, sa) + mul8(dst.g, inv));
        dst.b = static_cast<uint8_t>(mul8(src.b, sa) + mul8(dst.b, inv));
        return;
    }
    // Translucent destination (offscreen label pictures): the full straight-alpha formula.
    const unsigned da = mul8(dst.a, inv);
    const unsigned outA = sa + da;
    if (outA == 0) {
        dst = Rgba{};
        return;
    }
    dst.r = static_cast<uint8_t>((src.r * sa + dst.r * da + outA / 2) / outA);
    dst.g = static_cast<uint8_t>((src.g * sa + dst.g * da + outA / 2) / outA);
    dst.b = static_cast<uint8_t>((src.b * sa + dst.b * da + outA / 2) / outA);
    dst.a = static_cast<uint8_t>(outA);
}

// Adds the colour, weighted by its alpha, to the pixel.
void addOnto(Rgba& dst, Rgba src);

}  // namespace desktop
