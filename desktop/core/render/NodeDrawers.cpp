/*
 * Keeps the lists of drawers and clip rules, and offers a node to the drawers in turn.
 */
#include "desktop/core/render/NodeDrawers.h"

namespace desktop {

const std::vector<NodeDrawer>& nodeDrawers() {
    // The first drawer that takes a node draws it.
    static const std::vector<NodeDrawer> drawers = {
        drawSprite, drawColorLayer, drawLabel, drawScale9, drawButton, drawParticles, drawProgress,
    };
    return drawers;
}

// Returning true ends the search even when nothing was drawn, as drawLabel does without a picture.
void drawNode(const engine::DrawItem& item, DrawContext& ctx) {
    for (NodeDrawer draw : nodeDrawers())
        if (draw(item, ctx)) return;
}

const std::vector<ClipRule>& clipRules() {
    static const std::vector<ClipRule> rules = {scrollViewClip};
    return rules;
}

}  // namespace desktop
