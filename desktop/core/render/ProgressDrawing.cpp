/*
 * Draws the filled share of a progress timer's sprite, either as a pie or as a bar. Both ways
 * start from the sprite's quad and end in drawUprightPart: the pie passes the whole picture with a
 * per-pixel filter, while the bar cuts the quad and the picture down to the same visible part. A
 * timer with nothing to show is still claimed, so no later drawer tries it.
 */
#include <algorithm>
#include <cmath>

#include "desktop/core/render/NodeDrawers.h"
#include "desktop/core/render/SpriteDrawing.h"
#include "engine/ui/ProgressTimer.h"

namespace desktop {
namespace {
constexpr float kTwoPi = 6.28318530718f;

// Rectangles that do not overlap give a zero width or height, never a negative one, which the
// caller tests for.
engine::Rect intersection(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX()), x1 = std::min(a.getMaxX(), b.getMaxX());
    const float y0 = std::max(a.getMinY(), b.getMinY()), y1 = std::min(a.getMaxY(), b.getMaxY());
    return engine::Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}
}  // namespace

bool drawProgress(const engine::DrawItem& item, DrawContext& ctx) {
    auto* timer = dynamic_cast<engine::ProgressTimer*>(item.node);
    if (!timer) return false;
    engine::Sprite* sprite = timer->getSprite();
    if (!sprite || !sprite->getTexture() || timer->getPercentage() <= 0.0f) return true;
    // The timer takes the sprite's size, so the sprite's quad lies in the timer's own space.
    const engine::Rect quad = spriteQuad(*sprite);
    const engine::Rect texture = sprite->getTextureRect();
    // Past this point the divisions by the quad's width and height are well defined.
    if (quad.size.width <= 0.0f || quad.size.height <= 0.0f) return true;
    const engine::AffineTransform toPixels = ctx.toPixels(item);

    if (timer->getType() == engine::ProgressTimer::Type::RADIAL) {
        // Clockwise from twelve o'clock around the midpoint.
        const engine::Size size = timer->getContentSize();
        const float cx = timer->getMidpoint().x * size.width, cy = timer->getMidpoint().y * size.height;
        const float sweep = timer->getPercentage() / 100.0f * kTwoPi;
        const PixelFilter within = [cx, cy, sweep](float u, float v) {
            // With the arguments in x, y order the angle is 0 straight up and grows clockwise. At
            // 25 percent the sweep is a quarter turn: a point at 45 degrees to the upper right is
            // kept, while one straight left comes out as -90, becomes 270 and is dropped.
            float angle = std::atan2(u - cx, v - cy);
            if (angle < 0.0f) angle += kTwoPi;
            return angle <= sweep;
        };
        drawUprightPart(ctx, toPixels, sprite->getTexture(), texture, sprite->isTextureRectRotated(),
                        engine::Rect(0.0f, 0.0f, texture.size.width, texture.size.height), quad, tintOf(item), &within);
        return true;
    }
    const engine::Rect shown = intersection(timer->getBarVisibleRect(), quad);
    if (shown.size.width <= 0.0f || shown.size.height <= 0.0f) return true;
    const float kx = texture.size.width / quad.size.width, ky = texture.size.height / quad.size.height;
    // The quad grows upwards but the part is counted from the picture's top, hence the distance
    // between the two upper edges. For a 100x20 quad over a 50x10 picture with only the lowest 5
    // points shown, the part starts at (20-5)*0.5 = 7.5 and is 2.5 high.
    const engine::Rect part((shown.getMinX() - quad.getMinX()) * kx, (quad.getMaxY() - shown.getMaxY()) * ky,
                            shown.size.width * kx, shown.size.height * ky);
    drawUprightPart(ctx, toPixels, sprite->getTexture(), texture, sprite->isTextureRectRotated(), part, shown,
                    tintOf(item));
    return true;
}

}  // namespace desktop
