#include "desktop/core/render/Canvas.h"

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {
static_assert(sizeof(Rgba) == 4, "pixels are packed RGBA");

// The range of x (as whole pixels whose centre x + 0.5 counts) where lo <= start + step·(x + 0.5) < hi.
void narrowSpan(float start, float step, float lo, float hi, int& x0, int& x1) {
    if (std::fabs(step) < 1e-9f) {
        if (start < lo || start >= hi) x1 = x0;  // never inside on this row
        return;
    }
    float a = (lo - start) / step - 0.5f;
    float b = (hi - start) / step - 0.5f;
    if (a > b) std::swap(a, b);
    x0 = std::max(x0, static_cast<int>(std::ceil(a)));
    x1 = std::min(x1, static_cast<int>(std::ceil(b)));
}
}  // namespace

PixelRect PixelRect::intersect(const PixelRect& o) const {
    return PixelRect{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

void addOnto(Rgba& dst, Rgba src) {
    if (src.a == 0) return;
    auto add = [&](uint8_t d, uint8_t c) {
        return static_cast<uint8_t>(std::min(255U, static_cast<unsigned>(d) + mul8(c, src.a)));
    };
    dst.r = add(dst.r, src.r);
    dst.g = add(dst.g, src.g);
    dst.b = add(dst.b, src.b);
    dst.a = std::max(dst.a, src.a);
}

void Canvas::blend(Rgba& dst, Rgba src) const {
    if (additive_) {
        addOnto(dst, src);
    } else {
        blendOnto(dst, src);
    }
}

Canvas::Canvas(Image& target) : target_(target) { resetClip(); }

void Canvas::setClip(const PixelRect& rect) {
    clip_ = rect.intersect(PixelRect{0, 0, target_.width(), target_.height()});
}

void Canvas::resetClip() { clip_ = PixelRect{0, 0, target_.width(), target_.height()}; }

void Canvas::clear(Rgba color) { target_.fill(color); }

void Canvas::fillRect(const PixelRect& rect, Rgba color) {
    const PixelRect r = rect.intersect(clip_);
    for (int y = r.y0; y < r.y1; ++y) {
        Rgba* row = target_.row(y);
        for (int x = r.x0; x < r.x1; ++x) blend(row[x], color);
    }
}

template <class Shade>
void Canvas::rasterize(const engine::AffineTransform& toPixels, const engine::Rect& local, Shade&& shade) {
    if (local.size.width <= 0.0f || local.size.height <= 0.0f || clip_.empty()) return;
    const float det = toPixels.a * toPixels.d - toPixels.b * toPixels.c;
    if (std::fabs(det) < 1e-12f) return;  // squashed flat: nothing covers a pixel
    const engine::Rect bounds = toPixels.apply(local);
    PixelRect area{static_cast<int>(std::floor(bounds.getMinX())), static_cast<int>(std::floor(bounds.getMinY())),
                   static_cast<int>(std::ceil(bounds.getMaxX())), static_cast<int>(std::ceil(bounds.getMaxY()))};
    area = area.intersect(clip_);
    if (area.empty()) return;

    const engine::AffineTransform inv = toPixels.inverse();
    const float minU = local.getMinX(), maxU = local.getMaxX();
    const float minV = local.getMinY(), maxV = local.getMaxY();
    for (int y = area.y0; y < area.y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        // Along the row: u = u0 + inv.a·px, v = v0 + inv.b·px.
        const float u0 = inv.c * py + inv.tx;
        const float v0 = inv.d * py + inv.ty;
        int x0 = area.x0, x1 = area.x1;
        narrowSpan(u0, inv.a, minU, maxU, x0, x1);
        narrowSpan(v0, inv.b, minV, maxV, x0, x1);
        Rgba* row = target_.row(y);
        for (int x = x0; x < x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            shade(u0 + inv.a * px, v0 + inv.b * px, row[x]);
        }
    }
}

void Canvas::fillQuad(const engine::AffineTransform& toPixels, const engine::Rect& local, Rgba color) {
    if (color.a == 0) return;
    rasterize(toPixels, local, [this, color](float, float, Rgba& dst) { blend(dst, color); });
}

// What a picture-filled quad samples: the region's place in the picture and how local units map onto it.
struct ImageSampling {
    const Image* image;
    float left, top, sx, sy;  // the local rectangle's top-left; picture pixels per local unit
    float x, y, height;       // the region's top-left and unrotated height, in picture pixels
    int rx0, ry0, rx1, ry1;   // the pixels the region may read
    Tint tint;
};

namespace {
// One pixel's colour; the variants are fixed per quad so the inner loop has no branches.
template <bool Rotated, bool Plain>
Rgba sample(const ImageSampling& s, float u, float v) {
    const float across = (u - s.left) * s.sx;  // from the region's left edge
    const float down = (s.top - v) * s.sy;     // from the region's top edge
    // Stored turned clockwise, the frame's top edge is the stored right edge.
    const float fx = Rotated ? s.x + (s.height - down) : s.x + across;
    const float fy = Rotated ? s.y + across : s.y + down;
    Rgba c =
        s.image->at(std::clamp(static_cast<int>(fx), s.rx0, s.rx1), std::clamp(static_cast<int>(fy), s.ry0, s.ry1));
    if (!Plain) {
        c.r = mul8(c.r, s.tint.r);
        c.g = mul8(c.g, s.tint.g);
        c.b = mul8(c.b, s.tint.b);
        c.a = mul8(c.a, s.tint.a);
    }
    return c;
}
}  // namespace

template <bool Rotated, bool Plain, bool Additive>
void Canvas::drawSampled(const engine::AffineTransform& toPixels, const engine::Rect& local, const ImageSampling& s) {
    rasterize(toPixels, local, [&s](float u, float v, Rgba& dst) {
        const Rgba c = sample<Rotated, Plain>(s, u, v);
        if (Additive) {
            addOnto(dst, c);
        } else {
            blendOnto(dst, c);
        }
    });
}

ImageSampling Canvas::samplingFor(const engine::Rect& local, const ImageRegion& region, Tint tint) {
    const Image* image = region.image;
    const int maxX = image->width() - 1;
    const int maxY = image->height() - 1;
    ImageSampling s{};
    s.image = image;
    s.left = local.getMinX();
    s.top = local.getMaxY();
    s.sx = region.width / local.size.width;
    s.sy = region.height / local.size.height;
    s.x = region.x;
    s.y = region.y;
    s.height = region.height;
    s.rx0 = std::clamp(static_cast<int>(std::floor(region.x)), 0, maxX);
    s.ry0 = std::clamp(static_cast<int>(std::floor(region.y)), 0, maxY);
    s.rx1 = std::clamp(static_cast<int>(std::ceil(region.x + (region.rotated ? region.height : region.width))) - 1,
                       s.rx0, maxX);
    s.ry1 = std::clamp(static_cast<int>(std::ceil(region.y + (region.rotated ? region.width : region.height))) - 1,
                       s.ry0, maxY);
    s.tint = tint;
    return s;
}

namespace {
bool drawable(const ImageRegion& region, Tint tint) {
    return region.image && !region.image->empty() && tint.a != 0 && region.width > 0.0f && region.height > 0.0f;
}
}  // namespace

void Canvas::drawImage(const engine::AffineTransform& toPixels, const engine::Rect& local, const ImageRegion& region,
                       Tint tint) {
    if (!drawable(region, tint)) return;
    const ImageSampling s = samplingFor(local, region, tint);
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    // One instantiation per combination, chosen by a switch: a table of member pointers trips the sanitizer.
    switch ((region.rotated ? 4 : 0) | (plain ? 2 : 0) | (additive_ ? 1 : 0)) {
        case 0:
            return drawSampled<false, false, false>(toPixels, local, s);
        case 1:
            return drawSampled<false, false, true>(toPixels, local, s);
        case 2:
            return drawSampled<false, true, false>(toPixels, local, s);
        case 3:
            return drawSampled<false, true, true>(toPixels, local, s);
        case 4:
            return drawSampled<true, false, false>(toPixels, local, s);
        case 5:
            return drawSampled<true, false, true>(toPixels, local, s);
        case 6:
            return drawSampled<true, true, false>(toPixels, local, s);
        default:
            return drawSampled<true, true, true>(toPixels, local, s);
    }
}

void Canvas::drawImageWhere(const engine::AffineTransform& toPixels, const engine::Rect& local,
                            const ImageRegion& region, Tint tint, const PixelFilter& keep) {
    if (!drawable(region, tint)) return;
    const ImageSampling s = samplingFor(local, region, tint);
    rasterize(toPixels, local, [&](float u, float v, Rgba& dst) {
        if (!keep(u, v)) return;
        blend(dst, region.rotated ? sample<true, false>(s, u, v) : sample<false, false>(s, u, v));
    });
}

}  // namespace desktop
