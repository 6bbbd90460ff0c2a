#pragma once
// Placeholder of the opening scene, replaced by its owner: it only logs and gives an empty scene.
#include "engine/scene/Scene.h"

class Opening {
public:
    // `toMainGame`: the opening leads to the main screen with its first conversation.
    static engine::Scene* createScene(bool toMainGame);
};
