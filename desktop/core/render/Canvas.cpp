#include "desktop/core/render/Canvas.h"

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {
static_assert(sizeof(Rgba) == 4, "pixels are packed RGBA");

uint8_t mul8(unsigned a, unsigned b) { return static_cast<uint8_t>((a * b + 127U) / 255U); }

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

void blendOnto(Rgba& dst, Rgba src) {
    if (src.a == 255) {
        dst = src;
        return;
    }
    if (src.a == 0) return;
    const unsigned sa = src.a;
    const unsigned inv = 255U - sa;
    if (dst.a == 255) {
        dst.r = static_cast<uint8_t>((src.r * sa + dst.r * inv + 127U) / 255U);
        dst.g = static_cast<uint8_t>((src.g * sa + dst.g * inv + 127U) / 255U);
        dst.b = static_cast<uint8_t>((src.b * sa + dst.b * inv + 127U) / 255U);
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

void Canvas::drawImage(const engine::AffineTransform& toPixels, const engine::Rect& local, const ImageRegion& region,
                       Tint tint) {
    const Image* image = region.image;
    if (!image || image->empty() || tint.a == 0 || region.width <= 0.0f || region.height <= 0.0f) return;
    // Picture pixels per local unit, and the region's bounds in the picture.
    const float sx = region.width / local.size.width;
    const float sy = region.height / local.size.height;
    const float left = local.getMinX();
    const float top = local.getMaxY();
    const int maxX = image->width() - 1;
    const int maxY = image->height() - 1;
    const int rx0 = std::clamp(static_cast<int>(std::floor(region.x)), 0, maxX);
    const int ry0 = std::clamp(static_cast<int>(std::floor(region.y)), 0, maxY);
    const int rx1 = std::clamp(
        static_cast<int>(std::ceil(region.x + (region.rotated ? region.height : region.width))) - 1, rx0, maxX);
    const int ry1 = std::clamp(
        static_cast<int>(std::ceil(region.y + (region.rotated ? region.width : region.height))) - 1, ry0, maxY);
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;

    rasterize(toPixels, local, [&](float u, float v, Rgba& dst) {
        const float across = (u - left) * sx;  // from the region's left edge
        const float down = (top - v) * sy;     // from the region's top edge
        float fx, fy;
        if (region.rotated) {
            // Stored turned clockwise: the frame's top edge is the stored right edge.
            fx = region.x + (region.height - down);
            fy = region.y + across;
        } else {
            fx = region.x + across;
            fy = region.y + down;
        }
        const int ix = std::clamp(static_cast<int>(fx), rx0, rx1);
        const int iy = std::clamp(static_cast<int>(fy), ry0, ry1);
        Rgba c = image->at(ix, iy);
        if (!plain) {
            c.r = mul8(c.r, tint.r);
            c.g = mul8(c.g, tint.g);
            c.b = mul8(c.b, tint.b);
            c.a = mul8(c.a, tint.a);
        }
        blend(dst, c);
    });
}

}  // namespace desktop
