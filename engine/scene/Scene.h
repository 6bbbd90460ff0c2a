#pragma once
// The root of a running tree; the director runs one at a time.
#include <functional>

#include "engine/scene/Node.h"

namespace engine {

class PhysicsWorld;  // engine/physics

class Scene : public Node {
public:
    static Scene* create();
    // A scene that owns a physics world, made through the physics module's hooks.
    static Scene* createWithPhysics();
    bool init() override;
    bool initWithPhysics();
    ~Scene() override;

    // Null for a plain scene (or while no physics module installed its hooks).
    PhysicsWorld* getPhysicsWorld() const { return physicsWorld_; }
    // Called by the director once a frame after the actions.
    void stepPhysics(float dt);

    // Installed by the physics module: how a world is made, stepped and freed.
    struct PhysicsHooks {
        std::function<PhysicsWorld*(Scene&)> create;
        std::function<void(PhysicsWorld*, float)> step;
        std::function<void(PhysicsWorld*)> destroy;
    };
    static void setPhysicsHooks(PhysicsHooks hooks);

    const char* getDescription() const override { return "Scene"; }

private:
    PhysicsWorld* physicsWorld_ = nullptr;
};

}  // namespace engine
