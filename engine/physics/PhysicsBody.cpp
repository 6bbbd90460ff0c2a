/*
 * Keeps one node and one Box2D body in agreement, with points and clockwise degrees on this side
 * and metres and radians on the other. A node moved by other code raises movedFromOutside_; the
 * world then calls pullFromNode() before it steps and pushToNode() afterwards. Switches such as
 * gravity and rotation are stored here too, so the world can read them when it builds the Box2D
 * body. The world alone sets and clears b2body_, through createIn() and destroyed().
 */
#include "engine/physics/PhysicsBody.h"

#include <box2d/b2_body.h>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

Vec2 worldPositionOf(const Node& node) {
    const Node* parent = node.getParent();
    return parent ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition();
}

}  // namespace

PhysicsBody* PhysicsBody::create() { return createAutoreleased<PhysicsBody>(); }

PhysicsBody* PhysicsBody::createBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset) {
    PhysicsShape* shape = PhysicsShape::createBox(size, material, offset);
    if (!shape) return nullptr;
    PhysicsBody* body = create();
    if (body) body->addShape(shape);
    return body;
}

bool PhysicsBody::init() { return true; }

PhysicsBody::~PhysicsBody() {
    // Shapes are counted references and can outlive the body, so their back pointer must not be
    // left dangling.
    for (const RefPtr<PhysicsShape>& shape : shapes_) shape->body_ = nullptr;
}

void PhysicsBody::addShape(PhysicsShape* shape) {
    if (!shape) return;
    // Fixtures are built once, from the shapes present when the world creates its body; a later
    // shape would never get one.
    if (b2body_) {
        log("PhysicsBody::addShape: the body is already in a world; shape ignored");
        return;
    }
    if (shape->body_) {
        log("PhysicsBody::addShape: the shape belongs to another body; shape ignored");
        return;
    }
    shape->body_ = this;
    shapes_.emplace_back(shape);
}

void PhysicsBody::setDynamic(bool dynamic) {
    dynamic_ = dynamic;
    if (b2body_) b2body_->SetType(dynamic ? b2_dynamicBody : b2_staticBody);
}

void PhysicsBody::setRotationEnable(bool enable) {
    rotationEnabled_ = enable;
    if (b2body_) b2body_->SetFixedRotation(!enable);
}

void PhysicsBody::setGravityEnable(bool enable) {
    gravityEnabled_ = enable;
    if (b2body_) b2body_->SetGravityScale(enable ? 1.0f : 0.0f);
}

void PhysicsBody::setEnabled(bool enable) {
    enabled_ = enable;
    if (b2body_ && world_ && !world_->isStepping()) b2body_->SetEnabled(enable);
}

void PhysicsBody::setVelocity(const Vec2& velocity) {
    pendingVelocity_ = velocity;
    if (b2body_) b2body_->SetLinearVelocity(physics::toMetres(velocity));
}

Vec2 PhysicsBody::getVelocity() const {
    return b2body_ ? physics::toPoints(b2body_->GetLinearVelocity()) : pendingVelocity_;
}

void PhysicsBody::setAngularVelocity(float degreesPerSecond) {
    pendingAngularVelocity_ = degreesPerSecond;
    // The sense flips on the way: 90 degrees a second clockwise becomes about -1.57 radians a
    // second in Box2D.
    if (b2body_) b2body_->SetAngularVelocity(physics::toAngle(degreesPerSecond));
}

float PhysicsBody::getAngularVelocity() const {
    return b2body_ ? physics::toDegreesClockwise(b2body_->GetAngularVelocity()) : pendingAngularVelocity_;
}

Vec2 PhysicsBody::getPosition() const {
    if (b2body_) return physics::toPoints(b2body_->GetPosition());
    return getOwner() ? worldPositionOf(*getOwner()) : Vec2::ZERO;
}

float PhysicsBody::getRotation() const {
    if (b2body_) return physics::toDegreesClockwise(b2body_->GetAngle());
    return getOwner() ? getOwner()->getRotation() : 0.0f;
}

bool PhysicsBody::isAwake() const { return b2body_ && b2body_->IsAwake(); }

// --- life with the node ---

void PhysicsBody::onAttach(Node* owner) {
    NodeComponent::onAttach(owner);
    movedFromOutside_ = true;
}

void PhysicsBody::onDetach() {
    if (world_) world_->removeBody(this);
    NodeComponent::onDetach();
}

void PhysicsBody::onOwnerEnter() {
    Scene* scene = getOwner() ? getOwner()->getScene() : nullptr;
    PhysicsWorld* world = scene ? scene->getPhysicsWorld() : nullptr;
    if (!world) {
        log("PhysicsBody: the node's scene has no physics world; the body stays still");
        return;
    }
    movedFromOutside_ = true;
    world->addBody(this);
}

void PhysicsBody::onOwnerExit() {
    // During a step the world only queues the removal, so world_ can still be set afterwards; a
    // repeated request from onDetach() is then ignored.
    if (world_) world_->removeBody(this);
}

void PhysicsBody::onOwnerTransformChanged() {
    // pushToNode() moves the node too and ends up here; counted as an outside move, it would bring
    // a falling body to rest at the next advance.
    if (!writingNode_) movedFromOutside_ = true;
}

// --- called by the world ---

void PhysicsBody::createIn(PhysicsWorld* world, b2Body* body) {
    world_ = world;
    b2body_ = body;
    b2body_->SetLinearVelocity(physics::toMetres(pendingVelocity_));
    b2body_->SetAngularVelocity(physics::toAngle(pendingAngularVelocity_));
    movedFromOutside_ = true;
}

void PhysicsBody::destroyed() {
    if (b2body_) {
        // Read while the Box2D body still exists, so getVelocity() keeps answering with the last
        // speed after the body has left. A body that was only queued has no b2body_ and keeps its
        // pending values.
        pendingVelocity_ = physics::toPoints(b2body_->GetLinearVelocity());
        pendingAngularVelocity_ = physics::toDegreesClockwise(b2body_->GetAngularVelocity());
    }
    world_ = nullptr;
    b2body_ = nullptr;
}

bool PhysicsBody::takeMovedFromOutside() {
    const bool moved = movedFromOutside_;
    movedFromOutside_ = false;
    return moved;
}

void PhysicsBody::pullFromNode() {
    Node* node = getOwner();
    if (!b2body_ || !node) return;
    b2body_->SetTransform(physics::toMetres(worldPositionOf(*node)), physics::toAngle(node->getRotation()));
    // Speed gathered before the move would otherwise survive it and fling the body off once the
    // mover lets go.
    if (dynamic_) {
        b2body_->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        b2body_->SetAngularVelocity(0.0f);
    }
    // SetTransform() does not wake a sleeping body, which could then hang in the air at its new
    // place.
    b2body_->SetAwake(true);
    // The mover, not gravity, places the node this frame.
    drivenThisFrame_ = true;
}

void PhysicsBody::pushToNode() {
    Node* node = getOwner();
    // Taken and cleared ahead of the early return, so one driven frame holds back exactly one
    // write to the node.
    const bool driven = drivenThisFrame_;
    drivenThisFrame_ = false;
    if (driven || !b2body_ || !node || !dynamic_ || !b2body_->IsAwake()) return;
    const Vec2 world = physics::toPoints(b2body_->GetPosition());
    const Node* parent = node->getParent();
    writingNode_ = true;
    node->setPosition(parent ? parent->convertToNodeSpace(world) : world);
    if (rotationEnabled_) node->setRotation(physics::toDegreesClockwise(b2body_->GetAngle()));
    writingNode_ = false;
}

}  // namespace engine
