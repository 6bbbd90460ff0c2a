#pragma once
// Finds what a script's "press" names in the running scene: a node of that name, else one a
// layout bound as that member, else a control button showing that title, else a label showing
// that text, else a node whose layout handler has that name. Only nodes a player could tap count:
// drawn (visible), with their centre inside the frame and inside every box that clips them (a
// scroll view's); of several the one drawn last (on top) wins.
#include <string>

#include "engine/scene/Types.h"

namespace engine {
class Node;
}

namespace desktop {

struct PressTarget {
    engine::Node* node = nullptr;  // null when nothing tappable matched
    engine::Vec2 at;               // the centre of its box in design points
    // With no node: why the nodes that matched cannot be tapped ("" when none matched at all).
    std::string refusal;
};

// `shown` is the part of the design area the frame shows, in design points.
PressTarget findPressTarget(engine::Node* root, const std::string& name, const engine::Rect& shown);
// The part of the design area the running view's frame shows (the design area without a view).
engine::Rect shownDesignArea();
// The centre of the node's content box in design points.
engine::Vec2 nodeCentre(const engine::Node& node);

}  // namespace desktop
