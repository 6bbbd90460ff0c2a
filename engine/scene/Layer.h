#pragma once
// A node sized to the window whose anchor is ignored for positioning.
#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* getDescription() const override { return "Layer"; }
};

}  // namespace engine
