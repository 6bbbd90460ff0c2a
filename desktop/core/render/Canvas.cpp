/*
 * Draws flat and picture-filled quads in software, row by row. Each draw is noted in the recording
 * list if one is set, then setUp places the quad and rejects one that covers nothing. Upright
 * quads can take the fast paths; others go through rasterize, which maps pixel centres back to
 * local space and shades those inside. Draws share the clip, the additive switch and any deferred
 * clear, so while a clear is pending rows must come from filledRow or rowForSpan, not straight
 * from the target.
 */
#include "desktop/core/render/Canvas.h"

#include <algorithm>
#include <cmath>

#include "desktop/core/render/CanvasQuad.h"
#include "desktop/core/render/DrawList.h"

namespace desktop {
static_assert(sizeof(Rgba) == 4, "pixels are packed RGBA");

// Solves the inequality for x and tightens the span already in x0 and x1, so calls can be chained.
// With start 0, step 0.5, lo 0 and hi 4, a is -0.5 and b is 7.5, leaving pixels 0 to 7.
void narrowSpan(float start, float step, float lo, float hi, int& x0, int& x1) {
    if (std::fabs(step) < 1e-9f) {
        if (start < lo || start >= hi) x1 = x0;  // never inside on this row
        return;
    }
    float a = (lo - start) / step - 0.5f;
    float b = (hi - start) / step - 0.5f;
    // A negative step (a mirrored quad) meets hi before lo.
    if (a > b) std::swap(a, b);
    x0 = std::max(x0, static_cast<int>(std::ceil(a)));
    x1 = std::min(x1, static_cast<int>(std::ceil(b)));
}

PixelRect PixelRect::intersect(const PixelRect& o) const {
    return PixelRect{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

void addOnto(Rgba& dst, Rgba src) {
    if (src.a == 0) return;
    auto add = [&](uint8_t d, uint8_t c) {
        // Summed as unsigned so it can pass 255 before the cap: 200 plus 200 at alpha 128 is 200 +
        // 100, stored as 255.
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

Canvas::~Canvas() { finish(); }

Image& Canvas::target() {
    finish();
    return target_;
}

Image& Canvas::settledRows(int y0, int y1) {
    for (int y = std::max(y0, 0); y < std::min(y1, target_.height()); ++y) filledRow(y);
    return target_;
}

void Canvas::setClip(const PixelRect& rect) {
    // Replaces the previous clip rather than narrowing it. Cutting to the picture here lets the
    // drawing loops index rows without bounds checks.
    clip_ = rect.intersect(PixelRect{0, 0, target_.width(), target_.height()});
}

void Canvas::resetClip() { clip_ = PixelRect{0, 0, target_.width(), target_.height()}; }

void Canvas::note(DrawCommand command) const {
    command.clip = clip_;
    command.additive = additive_;
    recording_->add(command);
}

void Canvas::clear(Rgba color) {
    if (recording_) note(DrawCommand::clearing(color));
    if (!fastPaths_) {
        // A clear still pending from before would otherwise overwrite this fill when its rows are
        // next touched.
        anyPending_ = false;
        target_.fill(color);
        return;
    }
    clearColor_ = color;
    clearRow_.assign(static_cast<std::size_t>(target_.width()), color);
    // Every row is marked again, so a second clear replaces a first one that was never filled in.
    // The clip plays no part.
    pendingRows_.assign(static_cast<std::size_t>(target_.height()), 1);
    anyPending_ = true;
}

void Canvas::finish() {
    if (!anyPending_) return;
    for (int y = 0; y < target_.height(); ++y) filledRow(y);
    anyPending_ = false;
}

Rgba* Canvas::filledRow(int y) {
    Rgba* row = target_.row(y);
    if (anyPending_ && pendingRows_[static_cast<std::size_t>(y)]) {
        pendingRows_[static_cast<std::size_t>(y)] = 0;
        std::copy(clearRow_.begin(), clearRow_.end(), row);
    }
    return row;
}

Rgba* Canvas::rowForSpan(int y, int x0, int x1, const Rgba*& under) {
    Rgba* row = target_.row(y);
    under = row;
    if (!anyPending_ || !pendingRows_[static_cast<std::size_t>(y)]) return row;
    // Only a span across the full width can skip the fill, since a pixel left unwritten would keep
    // its old content. Additive draws are excluded because they read the row itself, not `under`.
    if (x0 <= 0 && x1 >= target_.width() && !additive_) {
        pendingRows_[static_cast<std::size_t>(y)] = 0;
        under = clearRow_.data();
        return row;
    }
    return filledRow(y);
}

void Canvas::fillRect(const PixelRect& rect, Rgba color) {
    if (recording_) note(DrawCommand::filling(rect, color));
    const PixelRect r = rect.intersect(clip_);
    for (int y = r.y0; y < r.y1; ++y) {
        Rgba* row = filledRow(y);
        for (int x = r.x0; x < r.x1; ++x) blend(row[x], color);
    }
}

bool Canvas::setUp(const engine::AffineTransform& toPixels, const engine::Rect& local, QuadPlacement& quad) const {
    if (local.size.width <= 0.0f || local.size.height <= 0.0f || clip_.empty()) return false;
    const float det = toPixels.a * toPixels.d - toPixels.b * toPixels.c;
    if (std::fabs(det) < 1e-12f) return false;  // squashed flat: nothing covers a pixel
    const engine::Rect bounds = toPixels.apply(local);
    // Rounded outwards so no touched pixel is lost: 10.2 to 12.6 becomes [10, 13). The centre test
    // in narrowSpan later drops pixels the quad only grazes.
    PixelRect area{static_cast<int>(std::floor(bounds.getMinX())), static_cast<int>(std::floor(bounds.getMinY())),
                   static_cast<int>(std::ceil(bounds.getMaxX())), static_cast<int>(std::ceil(bounds.getMaxY()))};
    quad.area = area.intersect(clip_);
    if (quad.area.empty()) return false;
    quad.inv = toPixels.inverse();
    quad.minU = local.getMinX();
    quad.maxU = local.getMaxX();
    quad.minV = local.getMinY();
    quad.maxV = local.getMaxY();
    return true;
}

template <class Shade>
void Canvas::rasterize(const engine::AffineTransform& toPixels, const engine::Rect& local, Shade&& shade) {
    QuadPlacement quad;
    if (!setUp(toPixels, local, quad)) return;
    const engine::AffineTransform& inv = quad.inv;
    for (int y = quad.area.y0; y < quad.area.y1; ++y) {
        const RowStart start = rowStart(inv, y);
        int x0 = quad.area.x0, x1 = quad.area.x1;
        // Both u and v are linear in x, so the row's pixels inside the quad form one run: the
        // overlap of the two ranges.
        narrowSpan(start.u0, inv.a, quad.minU, quad.maxU, x0, x1);
        narrowSpan(start.v0, inv.b, quad.minV, quad.maxV, x0, x1);
        if (x0 >= x1) continue;
        Rgba* row = filledRow(y);
        for (int x = x0; x < x1; ++x) shade(along(start.u0, inv.a, x), along(start.v0, inv.b, x), row[x]);
    }
}

void Canvas::fillQuad(const engine::AffineTransform& toPixels, const engine::Rect& local, Rgba color) {
    if (recording_) note(DrawCommand::quad(toPixels, local, color));
    if (color.a == 0) return;
    if (fastPaths_) {
        QuadPlacement quad;
        if (!setUp(toPixels, local, quad)) return;
        // True means the quad was upright and is finished, even if no pixel was drawn; false falls
        // through to the general path.
        if (fillUpright(quad, color)) return;
    }
    rasterize(toPixels, local, [this, color](float, float, Rgba& dst) { blend(dst, color); });
}

namespace {
// One pixel's colour; the variants are fixed per quad so the inner loop has no branches.
template <bool Rotated, bool Plain>
Rgba sample(const ImageSampling& s, float u, float v) {
    const Texel t = texelAt<Rotated>(s, u, v);
    const Rgba c = s.image->at(t.x, t.y);
    // Skipping a white, opaque tint changes nothing, because mul8(c, 255) gives back c.
    return Plain ? c : tinted(c, s.tint);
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
    // Picture pixels per local unit: a 64-pixel region over 32 units gives 2. An empty local
    // rectangle gives an unusable scale, but setUp turns that quad away before the scale is read.
    s.sx = region.width / local.size.width;
    s.sy = region.height / local.size.height;
    s.x = region.x;
    s.y = region.y;
    s.height = region.height;
    s.rx0 = std::clamp(static_cast<int>(std::floor(region.x)), 0, maxX);
    s.ry0 = std::clamp(static_cast<int>(std::floor(region.y)), 0, maxY);
    // The last readable column, using the height as the extent when the region is stored turned.
    // At x 10, width 20 and height 8, rx1 is 29, or 17 when rotated. Reads are clamped to these
    // edges so rounding cannot pick up pixels beside the region.
    s.rx1 = std::clamp(static_cast<int>(std::ceil(region.x + (region.rotated ? region.height : region.width))) - 1,
                       s.rx0, maxX);
    s.ry1 = std::clamp(static_cast<int>(std::ceil(region.y + (region.rotated ? region.width : region.height))) - 1,
                       s.ry0, maxY);
    s.tint = tint;
    s.rotated = region.rotated;
    return s;
}

namespace {
bool drawable(const ImageRegion& region, Tint tint) {
    return region.image && !region.image->empty() && tint.a != 0 && region.width > 0.0f && region.height > 0.0f;
}
}  // namespace

void Canvas::drawImage(const engine::AffineTransform& toPixels, const engine::Rect& local, const ImageRegion& region,
                       Tint tint) {
    if (recording_) note(DrawCommand::image(toPixels, local, region, tint));
    if (!drawable(region, tint)) return;
    const ImageSampling s = samplingFor(local, region, tint);
    if (fastPaths_) {
        QuadPlacement quad;
        if (!setUp(toPixels, local, quad)) return;
        if (drawUpright(quad, s)) return;
    }
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    // One instantiation per combination, chosen by a switch: a table of member pointers trips the sanitizer.
    switch ((region.rotated ? 4 : 0) | (plain ? 2 : 0) | (additive_ ? 1 : 0)) {
        // The bits are 4 for rotated, 2 for plain and 1 for additive, so a turned, tinted,
        // additive picture is case 5.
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
    if (recording_) note(DrawCommand::image(toPixels, local, region, tint));
    if (!drawable(region, tint)) return;
    const ImageSampling s = samplingFor(local, region, tint);
    // Takes the general path even for upright quads, since the filter needs each pixel's local
    // point.
    rasterize(toPixels, local, [&](float u, float v, Rgba& dst) {
        if (!keep(u, v)) return;
        blend(dst, region.rotated ? sample<true, false>(s, u, v) : sample<false, false>(s, u, v));
    });
}

}  // namespace desktop
