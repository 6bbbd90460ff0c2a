/*
 * Turns a stencil's alpha into a mask of passing pixels, combines nested masks, and undoes drawing
 * on blocked pixels. A mask stores flags for one rectangle, and pixels outside it share a single
 * answer. MaskedDraw copies the affected rectangle when built and puts blocked pixels back when
 * destroyed, so the draw must happen within its lifetime, with target and mask still alive.
 */
#include "desktop/core/render/ClipMask.h"

#include <algorithm>
#include <cstring>

namespace desktop {
namespace {
// The smallest 8-bit alpha whose share of 255 is above the threshold (256: none is).
unsigned firstAlphaAbove(float threshold) {
    // A threshold of 0.5 cuts at 127.5 and gives 128; a threshold of 1 gives 256, which no 8-bit
    // alpha reaches.
    const float cut = threshold * 255.0f;
    for (unsigned a = 0; a < 256U; ++a)
        if (static_cast<float>(a) > cut) return a;
    return 256U;
}

PixelRect spanning(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return PixelRect{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
}  // namespace

void ClipMask::shapeTo(const PixelRect& area, bool outsidePasses) {
    outsidePasses_ = outsidePasses;
    // An inside-out rectangle becomes an empty one here, or its negative sides would turn into
    // huge sizes in the casts below.
    area_ = area.empty() ? PixelRect{} : area;
    pass_.assign(static_cast<std::size_t>(area_.x1 - area_.x0) * static_cast<std::size_t>(area_.y1 - area_.y0), 0);
}

ClipMask ClipMask::fromStencil(const Image& stencil, const PixelRect& drawn, float threshold, bool inverted) {
    const PixelRect region = drawn.intersect(PixelRect{0, 0, stencil.width(), stencil.height()});
    const unsigned first = firstAlphaAbove(threshold);
    // Starts inside out so that the first counting pixel sets all four edges: (3, 4) gives [3, 4)
    // × [4, 5).
    PixelRect hit{region.x1, region.y1, region.x0, region.y0};  // grows around the pixels that count
    for (int y = region.y0; y < region.y1; ++y) {
        const Rgba* row = stencil.row(y);
        for (int x = region.x0; x < region.x1; ++x) {
            if (row[x].a < first) continue;
            hit = PixelRect{std::min(hit.x0, x), std::min(hit.y0, y), std::max(hit.x1, x + 1), std::max(hit.y1, y + 1)};
        }
    }
    ClipMask mask;
    mask.shapeTo(hit, inverted);
    for (int y = mask.area_.y0; y < mask.area_.y1; ++y) {
        const Rgba* row = stencil.row(y);
        for (int x = mask.area_.x0; x < mask.area_.x1; ++x)
            mask.pass_[mask.index(x, y)] = (row[x].a >= first) != inverted ? 1 : 0;
    }
    return mask;
}

ClipMask ClipMask::within(const ClipMask& outer) const {
    const bool outsidePasses = outsidePasses_ && outer.outsidePasses_;
    PixelRect area;
    // If both masks pass outside, blocked pixels may lie in either area, so span them; if neither
    // does, only the overlap can pass; if one does, nothing passes beyond the other's area.
    if (outsidePasses) {
        area = spanning(area_, outer.area_);
    } else if (!outsidePasses_ && !outer.outsidePasses_) {
        area = area_.intersect(outer.area_);
    } else {
        area = outsidePasses_ ? outer.area_ : area_;
    }
    ClipMask both;
    both.shapeTo(area, outsidePasses);
    for (int y = both.area_.y0; y < both.area_.y1; ++y)
        for (int x = both.area_.x0; x < both.area_.x1; ++x)
            both.pass_[both.index(x, y)] = passes(x, y) && outer.passes(x, y) ? 1 : 0;
    return both;
}

MaskedDraw::MaskedDraw(Image& target, const ClipMask& mask, const PixelRect& clip) : target_(target), mask_(mask) {
    // Blocked pixels within the draw's reach all lie in the mask's area.
    kept_ = mask.reach(clip).intersect(mask.area_).intersect(PixelRect{0, 0, target.width(), target.height()});
    if (kept_.empty()) return;
    const auto width = static_cast<std::size_t>(kept_.x1 - kept_.x0);
    saved_.resize(width * static_cast<std::size_t>(kept_.y1 - kept_.y0));
    // Copies straight from the picture, passing pixels included, so a deferred canvas clear on
    // these rows must be settled first (Canvas::settledRows).
    for (int y = kept_.y0; y < kept_.y1; ++y)
        std::memcpy(&saved_[static_cast<std::size_t>(y - kept_.y0) * width], target.row(y) + kept_.x0,
                    width * sizeof(Rgba));
}

MaskedDraw::~MaskedDraw() {
    if (kept_.empty()) return;
    const auto width = static_cast<std::size_t>(kept_.x1 - kept_.x0);
    for (int y = kept_.y0; y < kept_.y1; ++y) {
        Rgba* row = target_.row(y) + kept_.x0;
        const Rgba* saved = &saved_[static_cast<std::size_t>(y - kept_.y0) * width];
        // kept_ lies within the mask's area, so `width` flags from here stay on one row.
        const uint8_t* pass = &mask_.pass_[mask_.index(kept_.x0, y)];
        for (std::size_t i = 0; i < width; ++i)
            if (pass[i] == 0) row[i] = saved[i];
    }
}

}  // namespace desktop
