/*
 * Fills a colour layer's content box as one flat quad, with colour and opacity taken from the draw
 * item, not from the layer; any other node gives false.
 */
#include "desktop/core/render/NodeDrawers.h"
#include "engine/scene/LayerColor.h"

namespace desktop {

bool drawColorLayer(const engine::DrawItem& item, DrawContext& ctx) {
    auto* layer = dynamic_cast<engine::LayerColor*>(item.node);
    if (!layer) return false;
    const engine::Size size = layer->getContentSize();
    ctx.canvas.fillQuad(ctx.toPixels(item), engine::Rect(0.0f, 0.0f, size.width, size.height),
                        Rgba{item.color.r, item.color.g, item.color.b, item.opacity});
    return true;
}

}  // namespace desktop
