#pragma once
// Finding nodes in a tree the way a player sees it: by name, by a control button's tag, and
// where on the screen a node's centre lies (where a tap on it lands).
#include <string>

#include "engine/scene/Types.h"

namespace engine {
class ControlButton;
class Node;
}  // namespace engine

namespace testsupport {

// The first node of that name in `root`'s tree (`root` included), depth first in child order;
// null when there is none or `root` is null.
engine::Node* findNamed(engine::Node* root, const std::string& name);
// The first control button with that tag below `root`, in the same order.
engine::ControlButton* findButtonTagged(engine::Node* root, int tag);
// The centre of the node's box in world points.
engine::Vec2 worldCentre(const engine::Node& node);

}  // namespace testsupport
