/*
 * Checks and stores the description of a box; the Box2D fixture is built from it later, when its
 * body joins a world.
 */
#include "engine/physics/PhysicsShape.h"

#include "engine/base/Log.h"

namespace engine {

PhysicsShape* PhysicsShape::createBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset) {
    return createAutoreleased<PhysicsShape>(Type::BOX, size, material, offset);
}

bool PhysicsShape::init(Type type, const Size& size, const PhysicsMaterial& material, const Vec2& offset) {
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(size.width > 0.0f && size.height > 0.0f)) {
        log("PhysicsShape: a box needs a positive size (got %s)", toString(size).c_str());
        return false;
    }
    type_ = type;
    size_ = size;
    material_ = material;
    offset_ = offset;
    return true;
}

}  // namespace engine
