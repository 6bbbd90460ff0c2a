#include "desktop/core/render/LabelPainter.h"
#include "desktop/core/render/NodeDrawers.h"
#include "engine/render/Label.h"

namespace desktop {

bool drawLabel(const engine::DrawItem& item, DrawContext& ctx) {
    auto* label = dynamic_cast<engine::Label*>(item.node);
    if (!label) return false;
    const LabelPicture* picture = ctx.labels.pictureFor(*label);
    if (!picture) return true;
    const Image& image = picture->image;
    const auto w = static_cast<float>(image.width());
    const auto h = static_cast<float>(image.height());
    const float m = picture->margin;
    // The picture's top edge lines up with the top of the content box (plus the margin).
    const float top = label->getContentSize().height + m;
    const ImageRegion region{&image, 0.0f, 0.0f, w, h, false};
    ctx.canvas.drawImage(ctx.toPixels(item), engine::Rect(-m, top - h, w, h), region, tintOf(item));
    return true;
}

}  // namespace desktop
