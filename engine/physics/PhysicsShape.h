#pragma once
// One shape of a body: an axis-aligned box (in the body's frame) of a material.
#include "engine/base/Ref.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/scene/Types.h"

namespace engine {

class PhysicsBody;

class PhysicsShape : public Ref {
public:
    enum class Type { BOX };

    // Sizes in points; the offset moves the box's centre from the body's origin (the node's anchor).
    static PhysicsShape* createBox(const Size& size, const PhysicsMaterial& material = PhysicsMaterial(),
                                   const Vec2& offset = Vec2::ZERO);
    bool init(Type type, const Size& size, const PhysicsMaterial& material, const Vec2& offset);

    Type getType() const { return type_; }
    const Size& getSize() const { return size_; }
    const Vec2& getOffset() const { return offset_; }
    const PhysicsMaterial& getMaterial() const { return material_; }
    // The body the shape was added to, or null.
    PhysicsBody* getBody() const { return body_; }

private:
    friend class PhysicsBody;
    Type type_ = Type::BOX;
    Size size_;
    Vec2 offset_;
    PhysicsMaterial material_;
    PhysicsBody* body_ = nullptr;
};

}  // namespace engine
