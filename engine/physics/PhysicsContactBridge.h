#pragma once
// Box2D's contact callbacks for one PhysicsWorld: decides which pairs collide, which
// contacts are reported to the listeners, and keeps refused contacts disabled until the
// bodies part. Internal to engine/physics.
#include <box2d/b2_world_callbacks.h>

#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"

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

    // The body moves to another Box2D world: its reported contacts carry over, neither ending
    // nor beginning again when the new world finds them.
    void carryContactsOf(b2Body& body);
    // After a step: carried contacts the new world did not find have ended.
    void endCarried();

    // Stops sending events (the world is going away).
    void silence() { silenced_ = true; }

private:
    struct Carried {
        RefPtr<PhysicsShape> a;
        RefPtr<PhysicsShape> b;
        bool refused = false;
    };
    bool takeCarried(b2Contact* contact, const PhysicsShape* a, const PhysicsShape* b);
    void dispatchSeparate(PhysicsShape* a, PhysicsShape* b);

    PhysicsWorld& world_;
    std::unordered_set<b2Contact*> reported_;
    std::unordered_set<b2Contact*> refused_;
    std::vector<Carried> carried_;
    bool silenced_ = false;
};

PhysicsShape* shapeOf(b2Fixture* fixture);

}  // namespace engine
