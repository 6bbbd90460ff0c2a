// The canvas's upright fast paths draw exactly what the general path draws: every pixel is compared
// over pictures with mixed alpha, placements at whole, half and odd fractions of a pixel, scales up
// and down, mirroring, sheet regions stored turned, edges cut by the clip and the frame, tints, additive
// blending, translucent targets and a deferred clear.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "desktop/core/render/Canvas.h"

namespace {
using desktop::Canvas;
using desktop::Image;
using desktop::ImageRegion;
using desktop::PixelRect;
using desktop::Rgba;
using desktop::Tint;

// 7 × 5 pixels, every one different, alpha from clear through translucent to opaque.
Image mixedPicture() {
    Image img(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            const int i = y * 7 + x;
            const uint8_t alpha = i % 5 == 0 ? 0 : i % 3 == 0 ? 128 : 255;
            img.set(
                x, y,
                Rgba{static_cast<uint8_t>(30 * x), static_cast<uint8_t>(50 * y), static_cast<uint8_t>(7 * i), alpha});
        }
    return img;
}

// A target with stripes, so that blending shows what lies under each pixel.
Image stripedTarget(int w, int h, uint8_t alpha) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.set(x, y, Rgba{static_cast<uint8_t>(x * 9), static_cast<uint8_t>(y * 11), 90, alpha});
    return img;
}

// Local y up, pixel rows down, as the renderer maps design space.
engine::AffineTransform placement(float scaleX, float scaleY, float x, float y) {
    engine::AffineTransform t;
    t.a = scaleX;
    t.d = -scaleY;
    t.tx = x;
    t.ty = y;
    return t;
}

struct Placement {
    const char* name;
    engine::AffineTransform toPixels;
};

const std::vector<Placement>& placements() {
    static const std::vector<Placement> all = {
        {"whole pixels", placement(1, 1, 4, 30)},         {"half pixel", placement(1, 1, 4.5f, 30.5f)},
        {"odd fraction", placement(1, 1, 3.3f, 29.7f)},   {"scaled up", placement(3, 2, 2.25f, 31)},
        {"scaled down", placement(0.45f, 0.6f, 6, 20)},   {"odd scale", placement(1.37f, 2.71f, 1.1f, 33.9f)},
        {"mirrored", placement(-2, 1, 30.5f, 28)},        {"upside down", placement(2, -1.5f, 5, 12.25f)},
        {"cut by the frame", placement(4, 4, -9.5f, 12)}, {"beyond the right edge", placement(5, 3, 25.5f, 40)},
    };
    return all;
}

struct Shade {
    const char* name;
    Tint tint;
    bool additive;
};

const Shade kShades[] = {
    {"plain", Tint{}, false},
    {"tinted", Tint{200, 90, 255, 255}, false},
    {"translucent", Tint{255, 255, 255, 100}, false},
    {"additive", Tint{}, true},
    {"additive tinted", Tint{120, 255, 60, 180}, true},
};

struct Target {
    const char* name;
    uint8_t alpha;
    PixelRect clip;
    bool cleared;  // drawn after a clear
};

const Target kTargets[] = {
    {"opaque", 255, PixelRect{0, 0, 40, 44}, false},
    {"translucent", 100, PixelRect{0, 0, 40, 44}, false},
    {"clipped", 255, PixelRect{7, 9, 23, 30}, false},
    {"after a clear", 255, PixelRect{0, 0, 40, 44}, true},
};

using Draw = std::function<void(Canvas&)>;

// Draws `draw` onto the target with and without the fast paths; every pixel must agree.
void expectSameBothWays(const Target& target, const Draw& draw) {
    Image fast = stripedTarget(40, 44, target.alpha);
    Image general = fast;
    for (Image* img : {&fast, &general}) {
        Canvas canvas(*img);
        canvas.setFastPaths(img == &fast);
        if (target.cleared) canvas.clear(Rgba{10, 20, 30, 255});
        canvas.setClip(target.clip);
        draw(canvas);
    }
    int differing = 0;
    for (int y = 0; y < 44; ++y)
        for (int x = 0; x < 40; ++x)
            if (!(fast.at(x, y) == general.at(x, y)) && differing++ < 3)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") differs";
    EXPECT_EQ(differing, 0);
}

TEST(CanvasFastPathTest, UprightPicturesMatchTheGeneralPath) {
    const Image picture = mixedPicture();
    const struct {
        const char* name;
        ImageRegion region;
        engine::Rect local;
    } regions[] = {
        {"whole picture", ImageRegion{&picture, 0, 0, 7, 5, false}, engine::Rect(0, 0, 7, 5)},
        {"part at a fractional origin", ImageRegion{&picture, 1.5f, 0.75f, 4.5f, 3, false}, engine::Rect(-2, 1, 9, 6)},
        {"stored turned", ImageRegion{&picture, 1, 0, 4, 6, true}, engine::Rect(0, 0, 8, 12)},
    };
    for (const auto& r : regions)
        for (const Placement& p : placements())
            for (const Shade& shade : kShades)
                for (const Target& target : kTargets) {
                    SCOPED_TRACE(std::string(r.name) + ", " + p.name + ", " + shade.name + ", " + target.name);
                    expectSameBothWays(target, [&](Canvas& canvas) {
                        canvas.setAdditive(shade.additive);
                        canvas.drawImage(p.toPixels, r.local, r.region, shade.tint);
                    });
                }
}

TEST(CanvasFastPathTest, UprightFillsMatchTheGeneralPath) {
    const Rgba colours[] = {{250, 10, 10, 255}, {20, 200, 120, 77}};
    for (const Placement& p : placements())
        for (const Rgba colour : colours)
            for (const bool additive : {false, true})
                for (const Target& target : kTargets) {
                    SCOPED_TRACE(std::string(p.name) + ", alpha " + std::to_string(colour.a) +
                                 (additive ? ", additive, " : ", ") + target.name);
                    expectSameBothWays(target, [&](Canvas& canvas) {
                        canvas.setAdditive(additive);
                        canvas.fillQuad(p.toPixels, engine::Rect(0, 0, 9, 7), colour);
                    });
                }
}

// A row drawn edge to edge over a pending clear is blended over the clear colour without filling
// the row first; rows the draw misses still show the clear.
TEST(CanvasFastPathTest, ADrawCoveringWholeRowsAfterAClearShowsTheSameFrame) {
    const Image picture = mixedPicture();
    const Target whole{"whole frame", 255, PixelRect{0, 0, 40, 44}, true};
    for (const Shade& shade : kShades) {
        SCOPED_TRACE(shade.name);
        expectSameBothWays(whole, [&](Canvas& canvas) {
            canvas.setAdditive(shade.additive);
            // 40 pixels wide, rows 10..30: wider than the frame on both sides.
            canvas.drawImage(placement(6, 4, -2, 30), engine::Rect(0, 0, 7, 5), ImageRegion{&picture, 0, 0, 7, 5},
                             shade.tint);
            canvas.fillQuad(placement(1, 1, 0, 40), engine::Rect(0, 0, 40, 3), Rgba{0, 0, 255, 128});
        });
    }
}

}  // namespace
