#pragma once
// The first scene: a picture hanging from the top centre for 2 seconds, then the loading scene.
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class SplashScene : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(SplashScene)
    // A plain scene whose only child is a new splash layer.
    static engine::Scene* scene();

    ~SplashScene() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void sceneChange(float dt);
};
