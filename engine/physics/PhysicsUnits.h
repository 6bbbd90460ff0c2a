#pragma once
// Points ↔ Box2D metres and degrees ↔ radians. Internal to engine/physics.
#include <box2d/b2_math.h>

#include <numbers>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Types.h"

namespace engine::physics {

inline float toMetres(float points) { return points / PhysicsWorld::POINTS_PER_METRE; }
inline float toPoints(float metres) { return metres * PhysicsWorld::POINTS_PER_METRE; }
inline b2Vec2 toMetres(const Vec2& points) { return {toMetres(points.x), toMetres(points.y)}; }
inline Vec2 toPoints(const b2Vec2& metres) { return {toPoints(metres.x), toPoints(metres.y)}; }
// Node rotation is clockwise in degrees; Box2D's angle is counter-clockwise in radians.
inline float toAngle(float degreesClockwise) { return -degreesClockwise * std::numbers::pi_v<float> / 180.0f; }
inline float toDegreesClockwise(float angle) { return -angle * 180.0f / std::numbers::pi_v<float>; }

}  // namespace engine::physics
