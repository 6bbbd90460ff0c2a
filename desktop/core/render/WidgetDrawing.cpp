/*
 * Draws buttons and supplies the clip of scroll views. A button's displayed frame is stretched
 * whole over its content box, and a button without a picture is still claimed so that no later
 * drawer is asked.
 */
#include "desktop/core/render/NodeDrawers.h"
#include "desktop/core/render/SpriteDrawing.h"
#include "engine/render/SpriteFrame.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace desktop {

bool drawButton(const engine::DrawItem& item, DrawContext& ctx) {
    auto* button = dynamic_cast<engine::ui::Button*>(item.node);
    if (!button) return false;
    const engine::SpriteFrame* frame = button->getDisplayedFrame();
    if (!frame || !frame->getTexture()) return true;
    const engine::Size size = button->getContentSize();
    const engine::Size picture = frame->getRect().size;
    drawFramePart(ctx, ctx.toPixels(item), *frame, engine::Rect(0.0f, 0.0f, picture.width, picture.height),
                  engine::Rect(0.0f, 0.0f, size.width, size.height), tintOf(item));
    return true;
}

std::optional<engine::Rect> scrollViewClip(const engine::Node& node) {
    const auto* view = dynamic_cast<const engine::ui::ScrollView*>(&node);
    // Clipping switched off is reported like any other node without a clip, so the children keep
    // the clip inherited from further up.
    if (!view || !view->isClippingEnabled()) return std::nullopt;
    const engine::Size size = view->getContentSize();
    return engine::Rect(0.0f, 0.0f, size.width, size.height);
}

}  // namespace desktop
