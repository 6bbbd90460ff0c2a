/*
 * Makes scenes the size of the window with a middle anchor that positioning ignores, and gives
 * them a physics world when asked. The world is made, stepped and destroyed through one set of
 * hooks shared by the whole program, which has to be installed before a scene is initialised with
 * physics.
 */
#include "engine/scene/Scene.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {
Scene::PhysicsHooks& hooks() {
    static Scene::PhysicsHooks installed;
    return installed;
}
}  // namespace

Scene* Scene::create() { return createAutoreleased<Scene>(); }

Scene* Scene::createWithPhysics() { return createAutoreleasedWith<Scene>(&Scene::initWithPhysics); }

bool Scene::init() {
    if (!Node::init()) return false;
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

bool Scene::initWithPhysics() {
    if (!init()) return false;
    if (hooks().create) {
        physicsWorld_ = hooks().create(*this);
    } else {
        log("Scene::initWithPhysics: no physics module installed; the scene has no world");
    }
    return true;
}

Scene::~Scene() {
    // Runs before Node's destructor, so the hook gets the world while the scene's node part still
    // exists.
    if (physicsWorld_ && hooks().destroy) hooks().destroy(physicsWorld_);
    physicsWorld_ = nullptr;
}

void Scene::stepPhysics(float dt) {
    if (physicsWorld_ && hooks().step) hooks().step(physicsWorld_, dt);
}

void Scene::setPhysicsHooks(PhysicsHooks installed) { hooks() = std::move(installed); }

}  // namespace engine
