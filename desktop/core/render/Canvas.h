#pragma once
// The software renderer's drawing surface: an RGBA picture with a clip rectangle, onto which
// flat and picture-filled quads are blended (source over). A quad is a rectangle of some local
// space placed on the canvas by an affine transform (local → pixels, rows top down), so one
// routine draws rotated, scaled, skewed and mirrored nodes alike. Quads that stay upright (no
// rotation or skew: the common case) take a fast path that reads the picture through per-column
// and per-row lookups computed with the general path's own arithmetic, so both give the same pixels.
#include <functional>
#include <vector>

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

// How a picture-filled quad reads its picture and where a quad lands (CanvasQuad.h).
struct ImageSampling;
struct QuadPlacement;
class DrawList;
struct DrawCommand;

class Canvas {
public:
    explicit Canvas(Image& target);
    // Fills what a pending clear has not reached yet.
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The picture as drawn so far.
    Image& target();
    // The picture with rows [y0, y1) as drawn so far (any pending clear filled in there), for code
    // that reads or writes those pixels around the canvas's own drawing.
    Image& settledRows(int y0, int y1);
    const PixelRect& clip() const { return clip_; }
    // Limits drawing to the rectangle (within the picture).
    void setClip(const PixelRect& rect);
    void resetClip();

    // Additive blending (glowing particles) instead of source over, until turned off.
    void setAdditive(bool additive) { additive_ = additive; }
    bool additive() const { return additive_; }

    // Fills the picture with one colour. The fill is deferred row by row: a row is filled when a draw first
    // reaches it, and a row that an opaque-blended draw covers from edge to edge is blended straight over
    // the colour and never filled, so a full-screen background costs no separate clear.
    // Also appends every later draw to `list` (null stops); masked draws are recorded unmasked.
    void recordInto(DrawList* list) { recording_ = list; }

    void clear(Rgba color);
    // Fills the rows no draw has reached (also done by target() and the destructor).
    void finish();
    // On by default; off draws every quad through the general path (the reference the fast paths match).
    void setFastPaths(bool on) { fastPaths_ = on; }
    bool fastPaths() const { return fastPaths_; }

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
    // The row ready for drawing into pixels [x0, x1): a pending clear is filled first, unless the span
    // covers the whole row and the draw is not additive; then `under` points at a row of the clear colour
    // that the draw blends over, and the caller writes every pixel of the row. Otherwise `under` is the row.
    Rgba* rowForSpan(int y, int x0, int x1, const Rgba*& under);
    // The row with any pending clear filled in.
    Rgba* filledRow(int y);
    static ImageSampling samplingFor(const engine::Rect& local, const ImageRegion& region, Tint tint);
    // Where `local` lands: false when it covers no pixel of the clip.
    bool setUp(const engine::AffineTransform& toPixels, const engine::Rect& local, QuadPlacement& quad) const;
    // Calls shade(u, v, dst) for each pixel whose centre maps inside `local`.
    template <class Shade>
    void rasterize(const engine::AffineTransform& toPixels, const engine::Rect& local, Shade&& shade);

    void blend(Rgba& dst, Rgba src) const;
    void note(DrawCommand command) const;
    template <bool Rotated, bool Plain, bool Additive>
    void drawSampled(const engine::AffineTransform& toPixels, const engine::Rect& local, const ImageSampling& s);
    // The upright fast paths (CanvasUpright.cpp); false when the quad is not upright.
    bool fillUpright(const QuadPlacement& quad, Rgba color);
    bool drawUpright(const QuadPlacement& quad, const ImageSampling& s);

    Image& target_;
    PixelRect clip_;
    bool additive_ = false;
    bool fastPaths_ = true;
    DrawList* recording_ = nullptr;
    Rgba clearColor_;
    std::vector<uint8_t> pendingRows_;  // rows a deferred clear has not reached
    std::vector<Rgba> clearRow_;        // one row of the clear colour
    bool anyPending_ = false;
    std::vector<int> columns_;  // the upright path's per-column lookups, kept between draws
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
