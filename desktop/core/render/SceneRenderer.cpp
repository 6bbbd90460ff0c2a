/*
 * Renders a frame in software: it sizes the picture from the view, sets up the mapping from design
 * points to pixels, then walks the scene in drawing order and passes each node to drawNode. Clips
 * and stencil masks are looked up for the node's parent, so a node's own box or stencil limits its
 * children but not itself. Both lookups are remembered for one call, while decoded pictures, label
 * pictures and the frame picture stay for the next.
 */
#include "desktop/core/render/SceneRenderer.h"

#include <cmath>

#include "desktop/core/render/NodeDrawers.h"
#include "desktop/core/render/StencilMasks.h"
#include "engine/render/NodeVisitor.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"

namespace desktop {
namespace {
constexpr Rgba kBars{0, 0, 0, 255};

// Rounds the edges rather than the size, so rectangles sharing an edge meet on the same pixel.
PixelRect boundsInPixels(const engine::AffineTransform& toPixels, const engine::Rect& local) {
    const engine::Rect r = toPixels.apply(local);
    return PixelRect{static_cast<int>(std::lround(r.getMinX())), static_cast<int>(std::lround(r.getMinY())),
                     static_cast<int>(std::lround(r.getMaxX())), static_cast<int>(std::lround(r.getMaxY()))};
}
}  // namespace

// fonts_ is declared before these two members, so it is built first and outlives them.
SceneRenderer::SceneRenderer() : measurer_(fonts_), labels_(fonts_) {}

PixelRect SceneRenderer::clipFor(engine::Node* node, const engine::AffineTransform& designToPixels,
                                 std::map<engine::Node*, PixelRect>& memo, const PixelRect& viewport) {
    if (!node) return viewport;
    if (const auto it = memo.find(node); it != memo.end()) return it->second;
    // The ancestors' clip comes first and is then narrowed by this node's rule, so nested scroll
    // views show what both boxes let through.
    PixelRect clip = clipFor(node->getParent(), designToPixels, memo, viewport);
    for (ClipRule rule : clipRules()) {
        if (const auto local = rule(*node)) {
            clip = clip.intersect(boundsInPixels(designToPixels.concat(node->getNodeToWorldTransform()), *local));
            break;
        }
    }
    memo.emplace(node, clip);
    return clip;
}

const Image& SceneRenderer::render(engine::Scene* scene, DrawList* record) {
    engine::Director* director = engine::Director::getInstance();
    engine::Size frameSize(640.0f, 1136.0f);
    engine::Rect port(0.0f, 0.0f, frameSize.width, frameSize.height);
    float scaleX = 1.0f, scaleY = 1.0f;
    if (const engine::GLView* view = director->getOpenGLView()) {
        frameSize = view->getFrameSize();
        port = view->getViewPortRect();
        scaleX = view->getScaleX();
        scaleY = view->getScaleY();
    }
    const int width = std::max(1, static_cast<int>(std::lround(frameSize.width)));
    const int height = std::max(1, static_cast<int>(std::lround(frameSize.height)));
    // The picture is reused while the size holds, so the reference returned earlier shows the new
    // frame after the next call.
    if (frame_.width() != width || frame_.height() != height) frame_ = Image(width, height);

    Canvas canvas(frame_);
    // Set before the clear, so that the bars are recorded too.
    canvas.recordInto(record);
    canvas.clear(kBars);
    // Design points (y up) → frame pixels (rows top down).
    engine::AffineTransform designToPixels;
    designToPixels.a = scaleX;
    // Flips the y axis: at scale 1, with a frame 1136 high and the port at 0, design y 100 lands
    // on row 1136 - 100 = 1036.
    designToPixels.d = -scaleY;
    designToPixels.tx = port.origin.x;
    designToPixels.ty = frameSize.height - port.origin.y;
    const PixelRect viewport{static_cast<int>(std::lround(port.getMinX())),
                             static_cast<int>(std::lround(frameSize.height - port.getMaxY())),
                             static_cast<int>(std::lround(port.getMaxX())),
                             static_cast<int>(std::lround(frameSize.height - port.getMinY()))};
    DrawContext ctx{canvas, designToPixels, images_, labels_, director->getContentScaleFactor()};
    std::map<engine::Node*, PixelRect> clips;
    auto clipOf = [&](engine::Node* node) { return clipFor(node, designToPixels, clips, viewport); };
    StencilMasks masks(ctx, stencilPicture_, clipOf);

    if (scene) {
        engine::walkInDrawingOrder(scene, [&](const engine::DrawItem& item) {
            const ClipMask* mask = masks.over(item.node->getParent());
            const PixelRect clip = clipOf(item.node->getParent());
            canvas.setClip(mask ? mask->reach(clip) : clip);
            // Ends this node's turn only; the walk goes on with the next one.
            if (canvas.clip().empty()) return;
            if (!mask) {
                drawNode(item, ctx);
                return;
            }
            const PixelRect reach = canvas.clip();
            const MaskedDraw keepBlocked(canvas.settledRows(reach.y0, reach.y1), *mask, reach);
            drawNode(item, ctx);
        });
    }
    // Has to follow the walk, so that labels drawn in this frame, in stencils too, count as used.
    labels_.endFrame();
    return frame_;
}

}  // namespace desktop
