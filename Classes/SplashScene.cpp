/*
 * Shows the splash picture and schedules one change to the loading scene each time the layer
 * enters the stage.
 */
#include "SplashScene.h"

#include "Loading.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr float kSplashSeconds = 2.0f;
}  // namespace

engine::Scene* SplashScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (SplashScene* layer = SplashScene::create()) scene->addChild(layer);
    return scene;
}

SplashScene::~SplashScene() = default;

bool SplashScene::init() {
    if (!engine::Layer::init()) return false;
    engine::log("SplashScene::init!!");
    if (engine::Sprite* picture = engine::Sprite::create("splash.png")) {
        addChild(picture);
        // The anchor is the picture's top centre, so it touches the layer's top edge whatever its
        // height.
        picture->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        const engine::Size size = getContentSize();
        picture->setPosition(size.width / 2.0f, size.height);
    }
    return true;
}

void SplashScene::onEnter() {
    engine::Layer::onEnter();
    // Scheduled here and not in init(), so the time counts from entering the stage, not from
    // creation.
    scheduleOnce(&SplashScene::sceneChange, kSplashSeconds);
}

void SplashScene::onExit() { engine::Layer::onExit(); }

void SplashScene::sceneChange(float) {
    // Without a next scene the splash simply stays.
    if (engine::Scene* next = Loading::createScene()) engine::Director::getInstance()->replaceScene(next);
}
