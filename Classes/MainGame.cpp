#include "MainGame.h"

#include "engine/base/Log.h"

engine::Scene* MainGame::createScene() {
    engine::log("MainGame::createScene (placeholder)");
    return engine::Scene::create();
}
