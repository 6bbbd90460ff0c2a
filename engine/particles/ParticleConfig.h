#pragma once
// The description of an emitter: how many particles, how they are born and how they change.
// Colours are Color4F on the 0..255 scale, as the game gives them (white is 255, 255, 255,
// 255); they change linearly over a particle's life and are clamped only when drawn.
#include "engine/scene/Types.h"

namespace engine {

struct ParticleConfig {
    static constexpr float INFINITE_DURATION = -1.0f;
    static constexpr float END_SIZE_EQUALS_START = -1.0f;

    float duration = INFINITE_DURATION;  // seconds of emission; -1 emits until stopped
    unsigned totalParticles = 100;       // most particles alive at once
    float emissionRate = 10.0f;          // particles a second

    float life = 1.0f, lifeVar = 0.0f;     // seconds
    float angle = 90.0f, angleVar = 0.0f;  // degrees, 0 = right, 90 = up
    float speed = 0.0f, speedVar = 0.0f;   // points a second
    Vec2 gravity;                          // points a second squared
    float radialAccel = 0.0f, radialAccelVar = 0.0f;
    Vec2 positionVar;  // birth spread around the emitter, points

    float startSize = 10.0f, startSizeVar = 0.0f;
    float endSize = END_SIZE_EQUALS_START, endSizeVar = 0.0f;
    float startSpin = 0.0f, startSpinVar = 0.0f;
    float endSpin = 0.0f, endSpinVar = 0.0f;

    Color4F startColor{255.0f, 255.0f, 255.0f, 255.0f};
    Color4F startColorVar{0.0f, 0.0f, 0.0f, 0.0f};
    Color4F endColor{255.0f, 255.0f, 255.0f, 0.0f};
    Color4F endColorVar{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
