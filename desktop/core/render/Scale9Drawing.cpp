#include <algorithm>

#include "desktop/core/render/NodeDrawers.h"
#include "desktop/core/render/SpriteDrawing.h"
#include "engine/render/SpriteFrame.h"
#include "engine/ui/Scale9Sprite.h"

namespace desktop {
namespace {
// Three spans of a length: the two fixed ends (shrunk together when the length is shorter than
// both) and the stretched middle.
struct Spans {
    float start[3];
    float size[3];
};

Spans spansOf(float total, float first, float last) {
    const float ends = first + last;
    if (ends > total && ends > 0.0f) {
        const float k = total / ends;
        first *= k;
        last *= k;
    }
    const float middle = std::max(0.0f, total - first - last);
    return Spans{{0.0f, first, first + middle}, {first, middle, last}};
}
}  // namespace

bool drawScale9(const engine::DrawItem& item, DrawContext& ctx) {
    auto* nine = dynamic_cast<engine::ui::Scale9Sprite*>(item.node);
    if (!nine) return false;
    const engine::SpriteFrame* frame = nine->getSpriteFrame();
    if (!frame || !frame->getTexture()) return true;
    const engine::Size original = nine->getOriginalSize();
    const engine::Rect centre = nine->getResolvedCapInsets();
    const engine::Size size = nine->getContentSize();

    // The picture's columns and rows (from its top-left), and where each lands in the node.
    const Spans srcX{{0.0f, centre.getMinX(), centre.getMaxX()},
                     {centre.getMinX(), centre.size.width, original.width - centre.getMaxX()}};
    const Spans srcY{{0.0f, centre.getMinY(), centre.getMaxY()},
                     {centre.getMinY(), centre.size.height, original.height - centre.getMaxY()}};
    const Spans dstX = spansOf(size.width, srcX.size[0], srcX.size[2]);
    const Spans dstY = spansOf(size.height, srcY.size[0], srcY.size[2]);
    const engine::AffineTransform toPixels = ctx.toPixels(item);
    const Tint tint = tintOf(item);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (srcX.size[col] <= 0.0f || srcY.size[row] <= 0.0f) continue;
            const engine::Rect part(srcX.start[col], srcY.start[row], srcX.size[col], srcY.size[row]);
            // Rows count from the top; node space grows upwards.
            const engine::Rect local(dstX.start[col], size.height - dstY.start[row] - dstY.size[row], dstX.size[col],
                                     dstY.size[row]);
            drawFramePart(ctx, toPixels, *frame, part, local, tint);
        }
    }
    return true;
}

}  // namespace desktop
