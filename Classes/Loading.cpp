/*
 * Shows the loading scene until its timeline ends, then replaces it with the opening or the main
 * screen. createScene takes the layer from the layout file or, failing that, makes a bare one.
 * With a layout, the end of the animation arrives at completedAnimationSequenceNamed; without one,
 * onEnterTransitionDidFinish schedules that same call itself, so both paths choose the next scene
 * in one place. The banner is requested in onExit, as the scene is being left.
 */
#include "Loading.h"

#include <cstring>

#include "Common/DataManager.h"
#include "Common/SimFunc.h"
#include "Common/Sounds.h"
#include "Host/AdManager.h"
#include "LoadingLoader.h"
#include "MainGame.h"
#include "Opening.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"

namespace {

const char* const kLayoutFile = "ccbItems/Loading.ccbi";
const char* const kTimeline = "Default Timeline";
constexpr float kBannerOffset = 100.0f;

}  // namespace

engine::Scene* Loading::createScene() {
    engine::Scene* scene = engine::Scene::create();
    Loading* layer = readLayout(kClassName, LoadingLoader::loader(), kLayoutFile);
    if (!layer) {
        // Without its layout the loading screen would never end: a bare layer moves on at once.
        engine::log("Loading::createScene: \"%s\" gave no loading layer; going on without it", kLayoutFile);
        layer = Loading::create();
        // If even the bare layer cannot be made, the caller gets the scene without a child.
        if (!layer) return scene;
    }
    scene->addChild(layer);
    return scene;
}

const common::LayoutLogLines& Loading::layoutLogLines() {
    static const common::LayoutLogLines lines{
        "onAssignCCBMemberVariable::ccb onAssignCCBMemberVariable selector ",
        "SEL_MenuHandler::ccb Menu func ",
        "こんとろーるせれくた：onResolveCCBCCControlSelector name:",
        "Loading::onNodeLoadedのーどろーでっd",
    };
    return lines;
}

std::span<const char* const> Loading::unloadedSheets() {
    // Static, because the returned span only points at the array and does not own it.
    static constexpr const char* kSheets[] = {"ccbResources/Loading/Loading.plist"};
    return kSheets;
}

bool Loading::init() {
    if (!engine::Layer::init()) return false;
    engine::log("Loading::init");
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ccbResources/Common.plist",
                                                                     "ccbResources/Common.png");
    return true;
}

void Loading::onEnter() {
    engine::Layer::onEnter();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) { onTouchCancelled(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void Loading::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    // A layer without an animation manager has no timeline that could end, so the end is reported
    // by hand. The zero delay leaves the call to the scheduler, so the scene is not replaced from
    // inside its own transition callback.
    if (!getAnimationManager())
        scheduleOnce([this](float) { completedAnimationSequenceNamed(kTimeline); }, 0.0f, "loading.without.layout");
}

void Loading::onExit() {
    const float height = common::DataManager::getInstance()->getDeviceDefaultHeight();
    engine::log("デバイスの高さ！:%f", static_cast<double>(height));
    // A device height of 1136 gives the point (0, 1036).
    Ads::AdManager::loadBanner(engine::Vec2(0.0f, height - kBannerOffset));
    getEventDispatcher()->removeEventListenersForTarget(this);
    engine::Layer::onExit();
}

bool Loading::onTouchBegan(engine::Touch*, engine::Event*) {
    engine::log("Loading::onTouchBegan");
    // Returning true claims the touch, which is what makes its later end reach onTouchEnded.
    return true;
}

void Loading::onTouchMoved(engine::Touch*, engine::Event*) {}

void Loading::onTouchEnded(engine::Touch*, engine::Event*) { engine::log("Loading::onTouchEnded"); }

void Loading::onTouchCancelled(engine::Touch*, engine::Event*) {}

void Loading::completedAnimationSequenceNamed(const char* name) {
    // The name may be null, and the end of a timeline other than the default one must not change
    // the scene.
    if (!name || std::strcmp(name, kTimeline) != 0) return;
    common::DataManager* data = common::DataManager::getInstance();
    engine::Scene* next = nullptr;
    // Both conditions are needed: a player back at level 1 after one clear has a clear count of 1
    // and goes to the main screen, not through the opening again.
    if (data->getMainCharacterLevel() == 1 && data->getTotalGameClear() == 0) {
        common::Sounds::preloadBgm("Sounds/bgm_op.mp3");
        next = Opening::createScene(true);
        common::SimFunc::createBatchList();
    } else {
        next = MainGame::createScene();
    }
    if (next) engine::Director::getInstance()->replaceScene(next);
}
