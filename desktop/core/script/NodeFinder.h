#pragma once
// Finds the node a script names, for "press": the first node in child order (depth first)
// whose name matches and that is visible along its ancestors.
#include <string>

namespace engine {
class Node;
}

namespace desktop {

engine::Node* findNamedNode(engine::Node* root, const std::string& name);
// The centre of the node's content box in design points.
bool nodeCentre(const engine::Node& node, float& x, float& y);

}  // namespace desktop
