#pragma once
// Placeholder of the main screen, replaced by its owner: it only logs and gives an empty scene.
#include "engine/scene/Scene.h"

class MainGame {
public:
    static engine::Scene* createScene();
};
