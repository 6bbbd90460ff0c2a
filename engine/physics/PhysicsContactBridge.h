#pragma once
// Box2D's contact callbacks for one PhysicsWorld: decides which pairs collide, which
// contacts are reported to the listeners, and keeps refused contacts disabled until the
// bodies part. Internal to engine/physics.
#include <box2d/b2_world_callbacks.h>

#include <unordered_set>

namespace engine {

class PhysicsBody;
class PhysicsShape;
class PhysicsWorld;

class PhysicsContactBridge : public b2ContactFilter, public b2ContactListener {
public:
    explicit PhysicsContactBridge(PhysicsWorld& world) : world_(world) {}

    static bool collides(const PhysicsBody& a, const PhysicsBody& b);
    static bool reports(const PhysicsBody& a, const PhysicsBody& b);

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    // Stops sending events (the world is going away).
    void silence() { silenced_ = true; }

private:
    PhysicsWorld& world_;
    std::unordered_set<b2Contact*> reported_;
    std::unordered_set<b2Contact*> refused_;
    bool silenced_ = false;
};

PhysicsShape* shapeOf(b2Fixture* fixture);

}  // namespace engine
