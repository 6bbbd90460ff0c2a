#pragma once
// Snapshots for the record: the node tree of a scene and the stored values.
#include <nlohmann/json.hpp>

namespace engine {
class Node;
}

namespace desktop {

// The node and its subtree in child order: class, tag, name, the layout's member and handler
// names, z-order, position, size, the centre of its box in design points, visibility, opacity,
// and per kind the frame (sprites) or the text (labels).
nlohmann::json nodeTree(const engine::Node& node);

// Every key of the key-value store with its value as the game reads it; an empty object before
// the store's first use.
nlohmann::json storedValues();

}  // namespace desktop
