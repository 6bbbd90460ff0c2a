#pragma once
// The masks of one frame's clipping nodes, each built the first time something under its node is
// drawn: the stencil is drawn with the node drawers onto a transparent picture and thresholded;
// a clipping node inside another takes only what both let through.
#include <deque>
#include <functional>
#include <map>

#include "desktop/core/render/ClipMask.h"
#include "desktop/core/render/DrawContext.h"

namespace engine {
class ClippingNode;
class Node;
}  // namespace engine

namespace desktop {

class StencilMasks {
public:
    // The pixel rectangle a node's own drawing is limited to (the clipping rectangles above it).
    using ClipOf = std::function<PixelRect(engine::Node*)>;
    // `scratch` is the picture stencils are drawn onto; it is resized to the frame as needed.
    StencilMasks(const DrawContext& frame, Image& scratch, ClipOf clipOf);

    // The mask over the children of `parent`, from every clipping node at or above it; null when no
    // clipping node is there.
    const ClipMask* over(engine::Node* parent);

private:
    ClipMask build(engine::ClippingNode& node);

    const DrawContext& frame_;
    Image& scratch_;
    ClipOf clipOf_;
    std::map<engine::Node*, const ClipMask*> memo_;
    std::deque<ClipMask> masks_;  // stable addresses for the memo
};

}  // namespace desktop
