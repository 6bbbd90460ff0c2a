#pragma once
// A rigid body attached to a node (node->setPhysicsBody(body)). While the node is on the
// stage of a scene with a physics world, the body lives in that world:
// - a node moved from outside (setPosition, an action) moves its body there at the next step,
//   at rest, and keeps the place it was given for that frame; once nothing moves it, a
//   dynamic body falls or slides and moves its node;
// - the body leaves the world when its node leaves the stage.
// Positions are the node's anchor in world (design) points; ancestors' rotation and scale
// are not applied to the body.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/scene/NodeComponent.h"
#include "engine/scene/Types.h"

class b2Body;

namespace engine {

class Node;
class PhysicsWorld;

class PhysicsBody : public NodeComponent {
public:
    static constexpr uint32_t ALL_BITS = 0xFFFFFFFFu;

    // A body without shapes (add them with addShape).
    static PhysicsBody* create();
    static PhysicsBody* createBox(const Size& size, const PhysicsMaterial& material = PhysicsMaterial(),
                                  const Vec2& offset = Vec2::ZERO);
    bool init();
    ~PhysicsBody() override;

    // Shapes are fixed once the body is in a world.
    void addShape(PhysicsShape* shape);
    const std::vector<RefPtr<PhysicsShape>>& getShapes() const { return shapes_; }
    PhysicsShape* getFirstShape() const { return shapes_.empty() ? nullptr : shapes_.front().get(); }

    // Dynamic bodies fall and are pushed; static ones only stand in the way. Default dynamic.
    void setDynamic(bool dynamic);
    bool isDynamic() const { return dynamic_; }
    // Default true.
    void setRotationEnable(bool enable);
    bool isRotationEnabled() const { return rotationEnabled_; }
    // Default true.
    void setGravityEnable(bool enable);
    bool isGravityEnabled() const { return gravityEnabled_; }
    // A disabled body takes part in nothing. Default true.
    void setEnabled(bool enable);
    bool isEnabled() const { return enabled_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // Collision: two bodies collide when each one's category meets the other's collision mask
    // (both masks default to all bits). Contact reports: a contact reaches the contact
    // listeners only when each body's category meets the other's contact-test mask, so a body
    // with a test mask of 0 (the default) is never reported and simply collides.
    void setCategoryBitmask(uint32_t bits) { category_ = bits; }
    uint32_t getCategoryBitmask() const { return category_; }
    void setCollisionBitmask(uint32_t bits) { collision_ = bits; }
    uint32_t getCollisionBitmask() const { return collision_; }
    void setContactTestBitmask(uint32_t bits) { contactTest_ = bits; }
    uint32_t getContactTestBitmask() const { return contactTest_; }

    // Points a second; applies at the next step when the body is not yet in a world.
    void setVelocity(const Vec2& velocity);
    Vec2 getVelocity() const;
    // Degrees a second, clockwise like node rotation.
    void setAngularVelocity(float degreesPerSecond);
    float getAngularVelocity() const;
    // World points (the node's anchor); the node's place before the body joined a world.
    Vec2 getPosition() const;
    // Degrees, clockwise.
    float getRotation() const;
    // False once a body has come to rest (the physics engine lets it sleep).
    bool isAwake() const;

    Node* getNode() const { return getOwner(); }
    // The world the body is in, or null.
    PhysicsWorld* getWorld() const { return world_; }

    // NodeComponent
    void onAttach(Node* owner) override;
    void onDetach() override;
    void onOwnerEnter() override;
    void onOwnerExit() override;
    void onOwnerTransformChanged() override;

private:
    friend class PhysicsWorld;

    // Called by the world.
    void createIn(PhysicsWorld* world, b2Body* body);
    void destroyed();
    void pullFromNode();
    void pushToNode();
    bool takeMovedFromOutside();
    b2Body* b2body() const { return b2body_; }

    std::vector<RefPtr<PhysicsShape>> shapes_;
    PhysicsWorld* world_ = nullptr;
    b2Body* b2body_ = nullptr;
    std::size_t slot_ = 0;  // place in the world's list
    bool dynamic_ = true;
    bool rotationEnabled_ = true;
    bool gravityEnabled_ = true;
    bool enabled_ = true;
    int tag_ = 0;
    uint32_t category_ = ALL_BITS;
    uint32_t collision_ = ALL_BITS;
    uint32_t contactTest_ = 0;
    Vec2 pendingVelocity_;
    float pendingAngularVelocity_ = 0.0f;
    bool movedFromOutside_ = true;
    bool writingNode_ = false;
    bool drivenThisFrame_ = false;
};

}  // namespace engine
