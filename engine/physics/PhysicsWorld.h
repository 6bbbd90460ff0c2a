#pragma once
// The rigid-body world of a physics scene (Scene::createWithPhysics), over Box2D.
//
// Units: the game works in points; the world keeps Box2D in metres at POINTS_PER_METRE
// points a metre, so a 50-point box is 1.56 m and gravity (0, -50) points/s² is 1.56 m/s².
// Time: each frame the world advances by frame delta × speed, in fixed steps of FIXED_STEP
// seconds of world time (at most MAX_STEPS_PER_FRAME a frame; the rest of a long frame is
// dropped), so the same frames give the same motion.
// Contacts: see PhysicsBody for which contacts collide and which are reported. A reported
// contact's beginning is dispatched to the contact listeners (EventListenerPhysicsContact)
// through the event dispatcher; when any of them answers false the contact is refused and
// the two bodies pass through each other until they part.
// Bodies added or removed while the world is stepping (from a contact listener) join or leave
// once the step is over.
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Types.h"

class b2World;
class b2Contact;

namespace engine {

class PhysicsBody;
class PhysicsContactBridge;
class Scene;

class PhysicsWorld {
public:
    static constexpr float POINTS_PER_METRE = 32.0f;
    static constexpr float FIXED_STEP = 1.0f / 60.0f;
    static constexpr int MAX_STEPS_PER_FRAME = 30;

    // Makes Scene::createWithPhysics build worlds of this kind (idempotent; also done at start-up).
    static void installSceneHooks();

    explicit PhysicsWorld(Scene* scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Points a second squared. Default (0, -98).
    void setGravity(const Vec2& gravity);
    Vec2 getGravity() const { return gravity_; }
    // World time runs this many times faster than frame time. Default 1.
    void setSpeed(float speed);
    float getSpeed() const { return speed_; }
    // When off, frames do not advance the world; step() still does.
    void setAutoStep(bool autoStep) { autoStep_ = autoStep; }
    bool isAutoStep() const { return autoStep_; }

    // One frame: node moves reach the bodies, the world steps, bodies move their nodes.
    void update(float frameDelta);
    // Advances by `seconds` of frame time regardless of auto-step.
    void step(float seconds);
    // Fixed steps taken so far.
    uint64_t getStepCount() const { return stepCount_; }

    const std::vector<RefPtr<PhysicsBody>>& getAllBodies() const;
    // First body with the tag, or null.
    PhysicsBody* getBody(int tag) const;
    Scene* getScene() const { return scene_; }
    bool isStepping() const { return stepping_; }

    // Called by bodies as their nodes enter and leave the stage.
    void addBody(PhysicsBody* body);
    void removeBody(PhysicsBody* body);

private:
    friend class PhysicsContactBridge;

    void advance(float worldSeconds);
    void flushPending();
    void createB2Body(PhysicsBody* body);
    void destroyB2Body(PhysicsBody* body);
    bool isPendingRemoval(const PhysicsBody* body) const;
    // The body is in bodies_ (and in Box2D).
    bool holds(const PhysicsBody* body) const;
    // Drops the places removed bodies left in bodies_.
    void closeGaps() const;

    Scene* scene_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<PhysicsContactBridge> bridge_;
    mutable std::vector<RefPtr<PhysicsBody>> bodies_;  // removed bodies leave gaps until closeGaps()
    mutable std::size_t gaps_ = 0;
    std::vector<RefPtr<PhysicsBody>> pendingAdd_;
    std::vector<RefPtr<PhysicsBody>> pendingRemove_;
    Vec2 gravity_{0.0f, -98.0f};
    float speed_ = 1.0f;
    bool autoStep_ = true;
    bool stepping_ = false;
    double accumulator_ = 0.0;
    uint64_t stepCount_ = 0;
};

}  // namespace engine
