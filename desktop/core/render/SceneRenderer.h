#pragma once
// Draws a scene tree the way the view shows it, in software: a picture of the frame's size
// (device pixels) with the design area mapped by the view's resolution policy and the bars
// outside it black. Nodes are drawn in drawing order with their transform, anchor, flips,
// colour, displayed opacity and visibility; scroll views clip their subtree to their box and
// clipping nodes to their stencil.
// No display is needed, so screenshots work headless.
#include <map>
#include <string>

#include "desktop/core/render/Canvas.h"
#include "desktop/core/render/DrawList.h"
#include "desktop/core/render/FontLibrary.h"
#include "desktop/core/render/Image.h"
#include "desktop/core/render/ImageStore.h"
#include "desktop/core/render/LabelPainter.h"
#include "desktop/core/render/TextMeasurer.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace desktop {

class SceneRenderer {
public:
    // Also makes labels measure their text with the runner's fonts while it lives.
    SceneRenderer();

    // Draws `scene` (may be null: a black frame) at the director's view; returns the picture. With
    // `record`, the frame's canvas calls are also appended to it.
    const Image& render(engine::Scene* scene, DrawList* record = nullptr);
    const Image& lastFrame() const { return frame_; }
    bool saveLastFrame(const std::string& path) const { return frame_.savePng(path); }

    ImageStore& images() { return images_; }
    FontLibrary& fonts() { return fonts_; }

private:
    PixelRect clipFor(engine::Node* node, const engine::AffineTransform& designToPixels,
                      std::map<engine::Node*, PixelRect>& memo, const PixelRect& viewport);

    FontLibrary fonts_;
    TextMeasurer measurer_;
    ImageStore images_;
    LabelPainter labels_;
    Image frame_;
    Image stencilPicture_;  // clipping nodes' stencils are drawn here
};

}  // namespace desktop
