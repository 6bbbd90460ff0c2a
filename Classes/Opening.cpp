#include "Opening.h"

#include "engine/base/Log.h"

engine::Scene* Opening::createScene(bool toMainGame) {
    engine::log("Opening::createScene(%d) (placeholder)", toMainGame ? 1 : 0);
    return engine::Scene::create();
}
