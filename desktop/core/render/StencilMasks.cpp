/*
 * Finds the mask over a node's children, building it on first use. over() climbs to the root and
 * remembers the answer for each parent, null included, while build() draws one clipping node's
 * stencil into the shared scratch picture and thresholds it. The memo points into masks_, which is
 * a deque because its elements stay put as more are appended.
 */
#include "desktop/core/render/StencilMasks.h"

#include <algorithm>
#include <utility>

#include "desktop/core/render/NodeDrawers.h"
#include "engine/render/NodeVisitor.h"
#include "engine/scene/ClippingNode.h"

namespace desktop {

StencilMasks::StencilMasks(const DrawContext& frame, Image& scratch, ClipOf clipOf)
    : frame_(frame), scratch_(scratch), clipOf_(std::move(clipOf)) {}

const ClipMask* StencilMasks::over(engine::Node* parent) {
    if (!parent) return nullptr;
    if (const auto it = memo_.find(parent); it != memo_.end()) return it->second;
    // The outer mask is finished before build() below reuses the scratch picture.
    const ClipMask* mask = over(parent->getParent());
    if (auto* clipping = dynamic_cast<engine::ClippingNode*>(parent)) {
        ClipMask own = build(*clipping);
        masks_.push_back(mask ? own.within(*mask) : std::move(own));
        mask = &masks_.back();
    }
    memo_.emplace(parent, mask);
    return mask;
}

ClipMask StencilMasks::build(engine::ClippingNode& node) {
    const Image& frame = frame_.canvas.target();
    if (scratch_.width() != frame.width() || scratch_.height() != frame.height())
        scratch_ = Image(frame.width(), frame.height());
    Canvas canvas(scratch_);
    canvas.setClip(clipOf_(&node));
    const PixelRect region = canvas.clip();
    // Clears just the region, since pixels from earlier stencils may remain there; without a
    // stencil the mask is made from these transparent pixels.
    for (int y = region.y0; y < region.y1; ++y)
        std::fill(scratch_.row(y) + region.x0, scratch_.row(y) + region.x1, Rgba{});
    if (engine::Node* stencil = node.getStencil(); stencil && !region.empty()) {
        DrawContext ctx{canvas, frame_.designToPixels, frame_.images, frame_.labels, frame_.contentScale};
        engine::walkInDrawingOrder(stencil, node.getNodeToWorldTransform(), [&](const engine::DrawItem& item) {
            canvas.setClip(region);
            drawNode(item, ctx);
        });
    }
    return ClipMask::fromStencil(scratch_, region, node.getAlphaThreshold(), node.isInverted());
}

}  // namespace desktop
