#pragma once
// What a node drawer gets: the canvas, the mapping from design points to canvas pixels, and the
// shared picture stores.
#include "desktop/core/render/Canvas.h"
#include "engine/render/NodeVisitor.h"
#include "engine/scene/Types.h"

namespace desktop {

class ImageStore;
class LabelPainter;

struct DrawContext {
    Canvas& canvas;
    engine::AffineTransform designToPixels;
    ImageStore& images;
    LabelPainter& labels;
    // Picture pixels per point (the director's content scale factor).
    float contentScale = 1.0f;

    // Node space → canvas pixels for the node being drawn.
    engine::AffineTransform toPixels(const engine::DrawItem& item) const {
        return designToPixels.concat(item.nodeToWorld);
    }
};

inline Tint tintOf(const engine::DrawItem& item) {
    return Tint{item.color.r, item.color.g, item.color.b, item.opacity};
}

// Draws one kind of node; returns false when the node is not of its kind, so the next drawer
// is asked. Nodes no drawer takes draw nothing themselves (their children still draw).
using NodeDrawer = bool (*)(const engine::DrawItem& item, DrawContext& ctx);

}  // namespace desktop

#include <optional>

namespace engine {
class Node;
}

namespace desktop {

// For nodes that clip their subtree (scroll views): the clipping rectangle in the node's own
// space; nothing for nodes that do not clip.
using ClipRule = std::optional<engine::Rect> (*)(const engine::Node& node);

}  // namespace desktop
