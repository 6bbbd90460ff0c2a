/*
 * Runs the rigid-body simulation of a scene and keeps nodes and Box2D bodies in line. Scene hooks
 * create, update and delete the world; each frame goes through update and step to advance, which
 * pulls moved nodes into their bodies, takes fixed steps and pushes the results back to the nodes.
 * Box2D cannot gain or lose bodies during a step, so addBody and removeBody queue their work while
 * stepping_ is set and flushPending replays it afterwards. Removal leaves an empty place in
 * bodies_ that closeGaps later drops, renumbering each body's slot_.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContactBridge.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Worlds are made for physics scenes as soon as this library is linked in.
const bool kHooksInstalled = (PhysicsWorld::installSceneHooks(), true);

bool contains(const std::vector<RefPtr<PhysicsBody>>& list, const PhysicsBody* body) {
    return std::any_of(list.begin(), list.end(), [&](const RefPtr<PhysicsBody>& b) { return b.get() == body; });
}

void dropFrom(std::vector<RefPtr<PhysicsBody>>& list, const PhysicsBody* body) {
    std::erase_if(list, [&](const RefPtr<PhysicsBody>& b) { return b.get() == body; });
}

}  // namespace

void PhysicsWorld::installSceneHooks() {
    (void)kHooksInstalled;
    Scene::PhysicsHooks hooks;
    // The scene side receives a raw pointer; the destroy hook below is what deletes it.
    hooks.create = [](Scene& scene) { return new PhysicsWorld(&scene); };
    hooks.step = [](PhysicsWorld* world, float dt) { world->update(dt); };
    hooks.destroy = [](PhysicsWorld* world) { delete world; };
    Scene::setPhysicsHooks(std::move(hooks));
}

PhysicsWorld::PhysicsWorld(Scene* scene)
    : scene_(scene),
      world_(std::make_unique<b2World>(physics::toMetres(gravity_))),
      bridge_(std::make_unique<PhysicsContactBridge>(*this)) {
    // One bridge serves as both filter and listener. Box2D keeps plain pointers to it, so it has
    // to outlive the stepping of the world.
    world_->SetContactFilter(bridge_.get());
    world_->SetContactListener(bridge_.get());
}

PhysicsWorld::~PhysicsWorld() {
    bridge_->silence();
    for (auto* list : {&bodies_, &pendingAdd_, &pendingRemove_}) {
        // Removed bodies may have left empty places in bodies_, hence the null test.
        for (const RefPtr<PhysicsBody>& body : *list)
            if (body) body->destroyed();
    }
    // Reset by hand because bridge_ is declared after world_ and would otherwise be destroyed
    // first, while the world still points to it.
    world_.reset();  // frees every Box2D body
}

void PhysicsWorld::setGravity(const Vec2& gravity) {
    // Kept in points for getGravity; Box2D gets metres, so -98 becomes -98 / 32 = -3.0625.
    gravity_ = gravity;
    world_->SetGravity(physics::toMetres(gravity));
}

void PhysicsWorld::setSpeed(float speed) {
    // Written as a negated test so that NaN is refused along with negative values. Zero is
    // accepted and halts world time.
    if (!(speed >= 0.0f)) {
        log("PhysicsWorld::setSpeed: %f is not a speed; kept %f", static_cast<double>(speed),
            static_cast<double>(speed_));
        return;
    }
    speed_ = speed;
}

// Returns the live list, not a copy: adding or removing bodies changes it under the caller.
const std::vector<RefPtr<PhysicsBody>>& PhysicsWorld::getAllBodies() const {
    closeGaps();
    return bodies_;
}

// Skips empty places and bodies waiting to leave. Bodies waiting to join are not found until they
// are flushed.
PhysicsBody* PhysicsWorld::getBody(int tag) const {
    for (const RefPtr<PhysicsBody>& body : bodies_)
        if (body && body->getTag() == tag && !isPendingRemoval(body.get())) return body.get();
    return nullptr;
}

// The world pointer alone is not enough: a body queued by addBody already has it set but has no
// Box2D body yet.
bool PhysicsWorld::holds(const PhysicsBody* body) const { return body->getWorld() == this && body->b2body(); }

void PhysicsWorld::closeGaps() const {
    if (gaps_ == 0) return;
    std::erase_if(bodies_, [](const RefPtr<PhysicsBody>& body) { return !body; });
    // slot_ must equal the index, as removeBody uses it directly. If the body at slot 1 of three
    // has left, the one at slot 2 becomes slot 1.
    for (std::size_t slot = 0; slot < bodies_.size(); ++slot) bodies_[slot]->slot_ = slot;
    gaps_ = 0;
}

bool PhysicsWorld::isPendingRemoval(const PhysicsBody* body) const { return contains(pendingRemove_, body); }

void PhysicsWorld::addBody(PhysicsBody* body) {
    if (!body) return;
    if (stepping_) {
        // Adding a body again during the same step cancels its queued removal.
        dropFrom(pendingRemove_, body);
        if (!holds(body) && !contains(pendingAdd_, body)) pendingAdd_.emplace_back(body);
        body->world_ = this;
        return;
    }
    if (holds(body)) return;
    body->slot_ = bodies_.size();
    bodies_.emplace_back(body);
    createB2Body(body);
}

void PhysicsWorld::removeBody(PhysicsBody* body) {
    if (!body) return;
    if (stepping_) {
        // A body that was queued but never joined has no Box2D body to free, so dropping it from
        // the queue is enough.
        if (contains(pendingAdd_, body)) {
            dropFrom(pendingAdd_, body);
            body->world_ = nullptr;
        } else if (holds(body) && !contains(pendingRemove_, body)) {
            pendingRemove_.emplace_back(body);
        }
        return;
    }
    if (!holds(body)) return;
    // The list may hold the last reference; without this one the body could be gone before
    // destroyB2Body uses it.
    RefPtr<PhysicsBody> keep(body);
    // The gap closes at the next step: a big scene leaving does not shift the list once a body.
    bodies_[body->slot_].reset();
    ++gaps_;
    destroyB2Body(body);
}

void PhysicsWorld::flushPending() {
    // Each queue is moved into a local list first, so the calls below never change the list being
    // walked. The loop repeats in case they queue more.
    while (!pendingRemove_.empty() || !pendingAdd_.empty()) {
        auto removals = std::move(pendingRemove_);
        pendingRemove_.clear();
        for (const RefPtr<PhysicsBody>& body : removals) removeBody(body.get());
        auto additions = std::move(pendingAdd_);
        pendingAdd_.clear();
        for (const RefPtr<PhysicsBody>& body : additions) addBody(body.get());
    }
}

void PhysicsWorld::createB2Body(PhysicsBody* body) {
    b2BodyDef def;
    def.type = body->isDynamic() ? b2_dynamicBody : b2_staticBody;
    def.fixedRotation = !body->isRotationEnabled();
    def.gravityScale = body->isGravityEnabled() ? 1.0f : 0.0f;
    def.enabled = body->isEnabled();
    def.userData.pointer = reinterpret_cast<uintptr_t>(body);
    b2Body* b2body = world_->CreateBody(&def);
    for (const RefPtr<PhysicsShape>& shape : body->getShapes()) {
        b2PolygonShape box;
        // The box can be a local because CreateFixture makes its own copy of the shape.
        box.SetAsBox(physics::toMetres(shape->getSize().width / 2.0f),
                     physics::toMetres(shape->getSize().height / 2.0f), physics::toMetres(shape->getOffset()), 0.0f);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.density = shape->getMaterial().density;
        fixture.restitution = shape->getMaterial().restitution;
        fixture.friction = shape->getMaterial().friction;
        fixture.userData.pointer = reinterpret_cast<uintptr_t>(shape.get());
        b2body->CreateFixture(&fixture);
    }
    body->createIn(this, b2body);
}

void PhysicsWorld::destroyB2Body(PhysicsBody* body) {
    b2Body* b2body = body->b2body();
    body->destroyed();
    // Ending its contacts here sends no SEPARATE event, as stepping_ is false by now; the bridge
    // only forgets them.
    if (b2body) world_->DestroyBody(b2body);
}

void PhysicsWorld::update(float frameDelta) {
    if (autoStep_) step(frameDelta);
}

void PhysicsWorld::step(float seconds) {
    // A step asked for from inside a contact listener is ignored, as are zero, negative and NaN
    // times.
    if (stepping_ || !(seconds > 0.0f)) return;
    advance(seconds * speed_);
}

void PhysicsWorld::advance(float worldSeconds) {
    // Flushing comes before closing gaps because removals make new ones, and the loop below uses
    // each body without a null test.
    flushPending();
    closeGaps();
    // Nodes moved by code or actions take their bodies along, at rest.
    for (const RefPtr<PhysicsBody>& body : bodies_) {
        if (body->takeMovedFromOutside()) body->pullFromNode();
    }

    // Time short of a full step is kept for the next frame: 0.04 s gives two steps and leaves
    // about 0.0067 s.
    accumulator_ += static_cast<double>(worldSeconds);
    int steps = 0;
    while (accumulator_ >= static_cast<double>(FIXED_STEP) && steps < MAX_STEPS_PER_FRAME) {
        stepping_ = true;
        world_->Step(FIXED_STEP, kVelocityIterations, kPositionIterations);
        stepping_ = false;
        accumulator_ -= static_cast<double>(FIXED_STEP);
        ++steps;
        ++stepCount_;
        // Flushed after each step, so a body added by a listener takes part from the next step,
        // even within this frame.
        flushPending();
    }
    // After a capped frame whole steps still owed are dropped and only the fraction stays: 1.005 s
    // takes 30 steps, and of the 0.505 s left 0.005 s is kept.
    if (steps == MAX_STEPS_PER_FRAME) accumulator_ = std::fmod(accumulator_, static_cast<double>(FIXED_STEP));

    // A copy, since moving nodes may add or remove bodies. Flushes in the loop above can also
    // leave empty places, so each entry is checked for null and for still belonging here.
    std::vector<RefPtr<PhysicsBody>> snapshot(bodies_);
    for (const RefPtr<PhysicsBody>& body : snapshot) {
        if (body && body->getWorld() == this) body->pushToNode();
    }
}

}  // namespace engine
