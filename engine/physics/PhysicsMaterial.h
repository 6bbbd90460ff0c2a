#pragma once
// What a shape is made of.

namespace engine {

struct PhysicsMaterial {
    float density = 1.0f;      // mass per square metre (see PhysicsWorld for the scale)
    float restitution = 0.0f;  // bounce: 0 none .. 1 fully elastic
    float friction = 0.5f;     // 0 ice .. 1 rough

    constexpr PhysicsMaterial() = default;
    constexpr PhysicsMaterial(float densityValue, float restitutionValue, float frictionValue)
        : density(densityValue), restitution(restitutionValue), friction(frictionValue) {}
};

}  // namespace engine
