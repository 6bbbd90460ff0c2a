#pragma once
// The drawers of every node kind the renderer knows, most specific first.
#include <vector>

#include "desktop/core/render/DrawContext.h"

namespace desktop {

bool drawSprite(const engine::DrawItem& item, DrawContext& ctx);
bool drawColorLayer(const engine::DrawItem& item, DrawContext& ctx);
bool drawLabel(const engine::DrawItem& item, DrawContext& ctx);
bool drawScale9(const engine::DrawItem& item, DrawContext& ctx);
bool drawButton(const engine::DrawItem& item, DrawContext& ctx);
bool drawParticles(const engine::DrawItem& item, DrawContext& ctx);
bool drawProgress(const engine::DrawItem& item, DrawContext& ctx);

// The rectangle is in the node's own space; nullopt means the node adds no clip of its own.
std::optional<engine::Rect> scrollViewClip(const engine::Node& node);

const std::vector<NodeDrawer>& nodeDrawers();
// Draws the node with the first drawer that takes it.
void drawNode(const engine::DrawItem& item, DrawContext& ctx);
const std::vector<ClipRule>& clipRules();

}  // namespace desktop
