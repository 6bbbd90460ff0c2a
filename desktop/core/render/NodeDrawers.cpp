#include "desktop/core/render/NodeDrawers.h"

namespace desktop {

const std::vector<NodeDrawer>& nodeDrawers() {
    static const std::vector<NodeDrawer> drawers = {
        drawSprite, drawColorLayer, drawLabel, drawScale9, drawButton, drawParticles,
    };
    return drawers;
}

const std::vector<ClipRule>& clipRules() {
    static const std::vector<ClipRule> rules = {scrollViewClip};
    return rules;
}

}  // namespace desktop
