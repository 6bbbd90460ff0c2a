#pragma once
// Internal to the canvas: where a quad lands on the pixels and how its picture is read. The general
// path and the upright fast path both compute every coordinate through these functions, so that they
// agree to the last bit and draw the same pixels.
#include <algorithm>

#include "desktop/core/render/Canvas.h"

namespace desktop {

// What a picture-filled quad samples: the region's place in the picture and how local units map onto it.
struct ImageSampling {
    const Image* image = nullptr;
    float left = 0, top = 0, sx = 0, sy = 0;  // the local rectangle's top-left; picture pixels per local unit
    float x = 0, y = 0, height = 0;           // the region's top-left and unrotated height, in picture pixels
    int rx0 = 0, ry0 = 0, rx1 = 0, ry1 = 0;   // the pixels the region may read
    Tint tint;
    bool rotated = false;  // stored turned clockwise
};

struct QuadPlacement {
    PixelRect area;               // the pixels the quad's bounds cover, within the clip
    engine::AffineTransform inv;  // pixels → local
    float minU = 0, maxU = 0, minV = 0, maxV = 0;
};

// The local point (u, v) under the centre of pixel x of row y: u = u0 + inv.a·(x + 0.5), v = v0 + inv.b·(x + 0.5).
struct RowStart {
    float u0, v0;
};
inline float pixelCentre(int i) { return static_cast<float>(i) + 0.5f; }
inline RowStart rowStart(const engine::AffineTransform& inv, int y) {
    const float py = pixelCentre(y);
    return RowStart{inv.c * py + inv.tx, inv.d * py + inv.ty};
}
inline float along(float start, float step, int x) { return start + step * pixelCentre(x); }

// The range of x where lo <= start + step·(x + 0.5) < hi, narrowed into [x0, x1).
void narrowSpan(float start, float step, float lo, float hi, int& x0, int& x1);

// The picture pixel a local point reads.
struct Texel {
    int x, y;
};
template <bool Rotated>
inline Texel texelAt(const ImageSampling& s, float u, float v) {
    const float across = (u - s.left) * s.sx;  // from the region's left edge
    const float down = (s.top - v) * s.sy;     // from the region's top edge
    // Stored turned clockwise, the frame's top edge is the stored right edge.
    const float fx = Rotated ? s.x + (s.height - down) : s.x + across;
    const float fy = Rotated ? s.y + across : s.y + down;
    return Texel{std::clamp(static_cast<int>(fx), s.rx0, s.rx1), std::clamp(static_cast<int>(fy), s.ry0, s.ry1)};
}

inline Rgba tinted(Rgba c, Tint tint) {
    c.r = mul8(c.r, tint.r);
    c.g = mul8(c.g, tint.g);
    c.b = mul8(c.b, tint.b);
    c.a = mul8(c.a, tint.a);
    return c;
}

}  // namespace desktop
