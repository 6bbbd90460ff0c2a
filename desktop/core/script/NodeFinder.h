#pragma once
// Finds what a script's "press" names in the running scene: a node of that name, else one a
// layout bound as that member, else a control button showing that title, else a label showing
// that text, else a node whose layout handler has that name. Only drawn (visible) nodes count,
// and of several the one drawn last (on top) wins, as a player would tap it.
#include <string>

namespace engine {
class Node;
}

namespace desktop {

engine::Node* findPressTarget(engine::Node* root, const std::string& name);
// The centre of the node's content box in design points.
void nodeCentre(const engine::Node& node, float& x, float& y);

}  // namespace desktop
