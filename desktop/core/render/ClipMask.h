#pragma once
// Which pixels of the frame a clipping node lets its children draw on, and the guard that keeps
// every other pixel as it was across a draw. The guard works around whatever path the canvas takes
// (it saves the blocked pixels before and puts them back after), so unmasked drawing pays nothing.
#include <cstdint>
#include <vector>

#include "desktop/core/render/Canvas.h"
#include "desktop/core/render/Image.h"

namespace desktop {

class ClipMask {
public:
    // Nothing passes.
    ClipMask() = default;
    // From a stencil drawn onto a transparent picture (only `drawn` of it looked at): the pixels whose
    // alpha is above `threshold` (0 to 1) pass, or, inverted, every other pixel.
    static ClipMask fromStencil(const Image& stencil, const PixelRect& drawn, float threshold, bool inverted);
    // The pixels that pass both this mask and `outer`.
    ClipMask within(const ClipMask& outer) const;

    bool passes(int x, int y) const {
        if (x < area_.x0 || x >= area_.x1 || y < area_.y0 || y >= area_.y1) return outsidePasses_;
        return pass_[index(x, y)] != 0;
    }
    // `clip` narrowed to where any pixel may pass.
    PixelRect reach(const PixelRect& clip) const { return outsidePasses_ ? clip : clip.intersect(area_); }

private:
    friend class MaskedDraw;
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y - area_.y0) * static_cast<std::size_t>(area_.x1 - area_.x0) +
               static_cast<std::size_t>(x - area_.x0);
    }
    void shapeTo(const PixelRect& area, bool outsidePasses);

    // Pixels outside `area_` all pass or all stay blocked; inside, `pass_` says which.
    PixelRect area_;
    bool outsidePasses_ = false;
    std::vector<uint8_t> pass_;
};

// Saves the pixels of `target` within `clip` that `mask` blocks and restores them when it ends. The
// draw must stay within `mask.reach(clip)` (set it as the canvas clip).
class MaskedDraw {
public:
    MaskedDraw(Image& target, const ClipMask& mask, const PixelRect& clip);
    ~MaskedDraw();
    MaskedDraw(const MaskedDraw&) = delete;
    MaskedDraw& operator=(const MaskedDraw&) = delete;

private:
    Image& target_;
    const ClipMask& mask_;
    PixelRect kept_;  // where blocked pixels may lie
    std::vector<Rgba> saved_;
};

}  // namespace desktop
