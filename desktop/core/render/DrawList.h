#pragma once
// A frame's drawing as a list of canvas calls, recorded by a canvas and replayed onto another (or
// through another renderer, as the benchmarks do). The pictures are referenced, not copied: they must
// outlive the list.
#include <vector>

#include "desktop/core/render/Canvas.h"

namespace desktop {

struct DrawCommand {
    enum class Kind { Clear, FillRect, FillQuad, Image };
    Kind kind = Kind::Clear;
    PixelRect clip;
    bool additive = false;
    Rgba color;                        // Clear, FillRect, FillQuad
    PixelRect rect;                    // FillRect
    engine::AffineTransform toPixels;  // FillQuad, Image
    engine::Rect local;
    ImageRegion region;  // Image
    Tint tint;

    static DrawCommand clearing(Rgba color) {
        DrawCommand c;
        c.color = color;
        return c;
    }
    static DrawCommand filling(const PixelRect& rect, Rgba color) {
        DrawCommand c;
        c.kind = Kind::FillRect;
        c.rect = rect;
        c.color = color;
        return c;
    }
    static DrawCommand quad(const engine::AffineTransform& toPixels, const engine::Rect& local, Rgba color) {
        DrawCommand c;
        c.kind = Kind::FillQuad;
        c.toPixels = toPixels;
        c.local = local;
        c.color = color;
        return c;
    }
    static DrawCommand image(const engine::AffineTransform& toPixels, const engine::Rect& local,
                             const ImageRegion& region, Tint tint) {
        DrawCommand c;
        c.kind = Kind::Image;
        c.toPixels = toPixels;
        c.local = local;
        c.region = region;
        c.tint = tint;
        return c;
    }
};

class DrawList {
public:
    void add(const DrawCommand& command) { commands_.push_back(command); }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    void clear() { commands_.clear(); }
    // Draws the commands onto the canvas, each with its clip and blending.
    void replay(Canvas& canvas) const;

private:
    std::vector<DrawCommand> commands_;
};

}  // namespace desktop
