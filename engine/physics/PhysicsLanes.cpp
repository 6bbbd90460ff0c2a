/*
 * Gives each body a Box2D body in the shared world or in a lane, and moves it when its kind or
 * masks change. add and update ask soloEligible where a dynamic body belongs, while static bodies
 * stay in the shared world and are copied into each lane. Where a body lives is read from its
 * current b2body_ through laneOf, so that pointer has to be right before the counts are touched.
 * counted_ and the two signature maps record the dynamic bodies, which lets eligibility be tested
 * per distinct set of masks instead of per body. moveTo carries a body between worlds and keeps
 * lane totals and solo counts in step.
 */
#include "engine/physics/PhysicsLanes.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContactBridge.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsUnits.h"

namespace engine {
namespace {

// Sets no position or speed, so the new body starts at Box2D's origin, at rest.
b2BodyDef initialDef(const PhysicsBody& body) {
    b2BodyDef def;
    def.type = body.isDynamic() ? b2_dynamicBody : b2_staticBody;
    def.fixedRotation = !body.isRotationEnabled();
    def.gravityScale = body.isGravityEnabled() ? 1.0f : 0.0f;
    def.enabled = body.isEnabled();
    return def;
}

// The state of `from` for a body of the given kind made elsewhere.
b2BodyDef copyDef(const b2Body& from, bool dynamic) {
    b2BodyDef def;
    def.type = dynamic ? b2_dynamicBody : b2_staticBody;
    def.position = from.GetPosition();
    def.angle = from.GetAngle();
    def.linearVelocity = from.GetLinearVelocity();
    def.angularVelocity = from.GetAngularVelocity();
    def.linearDamping = from.GetLinearDamping();
    def.angularDamping = from.GetAngularDamping();
    def.allowSleep = from.IsSleepingAllowed();
    def.awake = from.IsAwake();
    def.fixedRotation = from.IsFixedRotation();
    def.bullet = from.IsBullet();
    def.enabled = from.IsEnabled();
    def.gravityScale = from.GetGravityScale();
    return def;
}

}  // namespace

// Used for primaries and mirrors alike. Both carry the same PhysicsBody and PhysicsShape pointers,
// so a contact with a mirror in a lane leads the bridge to the real static body.
b2Body* makeB2Body(b2World& world, const PhysicsBody& body, const b2BodyDef& def) {
    b2BodyDef withOwner = def;
    withOwner.userData.pointer = reinterpret_cast<uintptr_t>(&body);
    b2Body* made = world.CreateBody(&withOwner);
    for (const RefPtr<PhysicsShape>& shape : body.getShapes()) {
        b2PolygonShape box;
        // SetAsBox takes half extents: a 50-point side becomes 25 / 32 = 0.78125 m.
        box.SetAsBox(physics::toMetres(shape->getSize().width / 2.0f),
                     physics::toMetres(shape->getSize().height / 2.0f), physics::toMetres(shape->getOffset()), 0.0f);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.density = shape->getMaterial().density;
        fixture.restitution = shape->getMaterial().restitution;
        fixture.friction = shape->getMaterial().friction;
        fixture.userData.pointer = reinterpret_cast<uintptr_t>(shape.get());
        made->CreateFixture(&fixture);
    }
    return made;
}

PhysicsLanes::PhysicsLanes(b2World& shared, PhysicsContactBridge& bridge) : shared_(shared), bridge_(bridge) {}

PhysicsLanes::~PhysicsLanes() = default;

// Bodies with equal masks give equal signatures and so share one entry in the count maps.
PhysicsLanes::Signature PhysicsLanes::signatureOf(const PhysicsBody& body) {
    return {body.getCategoryBitmask(), body.getCollisionBitmask(), body.getContactTestBitmask()};
}

// Applies the rules of PhysicsContactBridge::collides and reports to signatures; either one is
// enough. The result is the same with a and b swapped. With category 1, collision 2 and test 0, a
// body cannot touch its own kind, since 1 & 2 is 0.
bool PhysicsLanes::mayTouch(const Signature& a, const Signature& b) {
    const auto [categoryA, collisionA, testA] = a;
    const auto [categoryB, collisionB, testB] = b;
    const bool collide = (categoryA & collisionB) != 0 && (categoryB & collisionA) != 0;
    const bool report = (categoryA & testB) != 0 && (categoryB & testA) != 0;
    return collide || report;
}

bool PhysicsLanes::soloEligible(const Signature& signature) const {
    // Bodies of one signature may share a lane, so the signature is first tested against itself.
    // This matters even when no such body is present yet.
    if (mayTouch(signature, signature)) return false;
    return std::none_of(dynamicSignatures_.begin(), dynamicSignatures_.end(),
                        [&](const auto& present) { return mayTouch(signature, present.first); });
}

void PhysicsLanes::setGravity(const b2Vec2& gravity) {
    // Kept for lanes made later, which laneWithRoom starts with this gravity. The shared world is
    // not changed here.
    gravity_ = gravity;
    for (const auto& lane : lanes_) lane->world->SetGravity(gravity);
}

b2Body* PhysicsLanes::add(PhysicsBody& body, const std::vector<RefPtr<PhysicsBody>>& bodies) {
    // Decided before the body is counted, so it is compared only with the others.
    const bool solo = body.isDynamic() && soloEligible(signatureOf(body));
    Lane* lane = solo ? &laneWithRoom() : nullptr;
    body.b2body_ = makeB2Body(lane ? *lane->world : shared_, body, initialDef(body));
    if (lane) ++lane->solo;
    if (body.isDynamic()) {
        // Needs b2body_ set and the lane found, because count asks laneOf whether the body is
        // solo.
        count(body);
        // A solo body needs no such call: it was admitted because no dynamic body present may
        // touch it.
        if (!solo) sendTouchingToShared(signatureOf(body), bodies);
    } else {
        statics_.push_back(&body);
        for (const auto& each : lanes_) mirrorIn(*each, body);
    }
    return body.b2body_;
}

// Must run while b2body_ still points at the body in its world; otherwise laneOf finds no lane and
// the lane's total stays too high. uncount does nothing for a static body.
void PhysicsLanes::remove(PhysicsBody& body) {
    if (std::erase(statics_, &body) > 0) dropMirrors(body);
    uncount(body);
    if (Lane* lane = laneOf(body)) --lane->solo;
}

void PhysicsLanes::update(PhysicsBody& body, const std::vector<RefPtr<PhysicsBody>>& bodies) {
    if (!body.b2body_) return;
    // The old masks are taken out first. Otherwise a body could be refused a lane because its new
    // masks meet its own old ones.
    uncount(body);
    if (!body.isDynamic()) {
        // The primary of a static body lives in the shared world; lanes get mirrors of it.
        moveTo(body, shared_);
        if (std::find(statics_.begin(), statics_.end(), &body) == statics_.end()) {
            statics_.push_back(&body);
            for (const auto& each : lanes_) mirrorIn(*each, body);
        }
        return;
    }
    // A body that turned dynamic must not leave static copies of itself in the lanes.
    if (std::erase(statics_, &body) > 0) dropMirrors(body);
    const Signature signature = signatureOf(body);
    const bool solo = soloEligible(signature);
    if (laneOf(body) && !solo) moveTo(body, shared_);
    if (!laneOf(body) && solo) moveTo(body, *laneWithRoom().world);
    // Counted again only after the moves, so the solo flag matches the world the body ended up in.
    count(body);
    if (!laneOf(body)) sendTouchingToShared(signature, bodies);
}

void PhysicsLanes::mirrorsFollow(const PhysicsBody& body) {
    const b2Body* primary = body.b2body_;
    if (!primary) return;
    for (const auto& lane : lanes_) {
        const auto found = lane->mirrors.find(&body);
        if (found == lane->mirrors.end()) continue;
        found->second->SetTransform(primary->GetPosition(), primary->GetAngle());
        if (found->second->IsEnabled() != primary->IsEnabled()) found->second->SetEnabled(primary->IsEnabled());
    }
}

void PhysicsLanes::step(float seconds, int velocityIterations, int positionIterations) {
    for (const auto& lane : lanes_) {
        // A lane without solo bodies holds only mirrors: nothing there moves.
        if (lane->solo > 0) lane->world->Step(seconds, velocityIterations, positionIterations);
    }
}

void PhysicsLanes::dropEmptyLanes() {
    std::erase_if(lanes_, [&](const std::unique_ptr<Lane>& lane) {
        if (lane->solo > 0) return false;
        // Erased while the world still exists. A stale key could later match a new world made at
        // the same address.
        laneByWorld_.erase(lane->world.get());
        return true;
    });
}

// Stores a copy of the signature, since the body's masks may have changed by the time uncount has
// to take the same entry out.
void PhysicsLanes::count(const PhysicsBody& body) {
    const Counted counted{signatureOf(body), laneOf(body) != nullptr};
    counted_[&body] = counted;
    ++dynamicSignatures_[counted.signature];
    if (counted.solo) ++soloSignatures_[counted.signature];
}

void PhysicsLanes::uncount(const PhysicsBody& body) {
    const auto found = counted_.find(&body);
    if (found == counted_.end()) return;
    const Counted counted = found->second;
    counted_.erase(found);
    // Entries at zero are erased because soloEligible and sendTouchingToShared look only at the
    // keys; a leftover key would count as a body still present.
    if (--dynamicSignatures_[counted.signature] == 0) dynamicSignatures_.erase(counted.signature);
    if (counted.solo && --soloSignatures_[counted.signature] == 0) soloSignatures_.erase(counted.signature);
}

// Null means either no Box2D body yet or one in the shared world.
PhysicsLanes::Lane* PhysicsLanes::laneOf(const PhysicsBody& body) {
    if (!body.b2body_) return nullptr;
    const auto found = laneByWorld_.find(body.b2body_->GetWorld());
    return found == laneByWorld_.end() ? nullptr : found->second;
}

// Takes the first lane below the limit, so a 33rd solo body opens a second lane if the first is
// full. The reference stays valid when lanes_ grows, because each Lane is allocated on its own.
PhysicsLanes::Lane& PhysicsLanes::laneWithRoom() {
    for (const auto& lane : lanes_)
        if (lane->solo < SOLO_PER_LANE) return *lane;
    auto lane = std::make_unique<Lane>();
    lane->world = std::make_unique<b2World>(gravity_);
    lane->world->SetContactFilter(&bridge_);
    lane->world->SetContactListener(&bridge_);
    // Existing static bodies are copied in before any solo body arrives, so it meets the same
    // ground as in the shared world.
    for (const PhysicsBody* body : statics_) mirrorIn(*lane, *body);
    laneByWorld_[lane->world.get()] = lane.get();
    lanes_.push_back(std::move(lane));
    return *lanes_.back();
}

void PhysicsLanes::moveTo(PhysicsBody& body, b2World& to) {
    b2Body* old = body.b2body_;
    if (!old || old->GetWorld() == &to) return;
    // Missing when called from update, which uncounts first and counts again afterwards; then only
    // the lane totals change here.
    const auto counted = counted_.find(&body);
    if (Lane* from = laneOf(body)) {
        --from->solo;
        if (counted != counted_.end() && counted->second.solo) {
            if (--soloSignatures_[counted->second.signature] == 0) soloSignatures_.erase(counted->second.signature);
            counted->second.solo = false;
        }
    }
    // Called while the old body and its contacts still exist: DestroyBody below ends touching
    // contacts through the listener.
    bridge_.carryContactsOf(*old);
    b2BodyDef def = copyDef(*old, body.isDynamic());
    // Awake, so that the new world finds its contacts at the next step and they carry over.
    def.awake = true;
    b2Body* made = makeB2Body(to, body, def);
    old->GetWorld()->DestroyBody(old);
    body.b2body_ = made;
    // laneOf now sees the new body, so this is the destination lane, or null for the shared world.
    if (Lane* into = laneOf(body)) {
        ++into->solo;
        if (counted != counted_.end()) {
            ++soloSignatures_[counted->second.signature];
            counted->second.solo = true;
        }
    }
}

void PhysicsLanes::mirrorIn(Lane& lane, const PhysicsBody& body) {
    // Needs the primary to copy from, and a second call for the same lane adds nothing.
    if (!body.b2body_ || lane.mirrors.count(&body)) return;
    lane.mirrors[&body] = makeB2Body(*lane.world, body, copyDef(*body.b2body_, false));
}

void PhysicsLanes::dropMirrors(const PhysicsBody& body) {
    for (const auto& lane : lanes_) {
        const auto found = lane->mirrors.find(&body);
        if (found == lane->mirrors.end()) continue;
        lane->world->DestroyBody(found->second);
        lane->mirrors.erase(found);
    }
}

void PhysicsLanes::sendTouchingToShared(const Signature& signature, const std::vector<RefPtr<PhysicsBody>>& bodies) {
    // A quick test on distinct signatures, so the usual arrival that touches no solo body does not
    // walk the whole body list.
    const bool anyTouched = std::any_of(soloSignatures_.begin(), soloSignatures_.end(),
                                        [&](const auto& solo) { return mayTouch(signature, solo.first); });
    if (!anyTouched) return;
    for (const RefPtr<PhysicsBody>& other : bodies) {
        // Empty places in the list match no counted entry and are skipped. One pass is enough:
        // solo bodies cannot touch each other, so moving one out never forces another to follow.
        const auto counted = counted_.find(other.get());
        if (counted != counted_.end() && counted->second.solo && mayTouch(signature, counted->second.signature))
            moveTo(*other, shared_);
    }
}

}  // namespace engine
