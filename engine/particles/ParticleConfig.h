#pragma once
// The description of an emitter: how many particles, how they are born and how they change.
// Colours are floats on the 0..255 scale (the game gives white as 255, 255, 255, 255); they
// are clamped only when drawn.
namespace engine {

struct ParticleColor {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

struct ParticleVec {
    float x = 0.0f, y = 0.0f;
};

struct ParticleConfig {
    static constexpr float kInfiniteDuration = -1.0f;
    static constexpr float kEndSizeEqualsStart = -1.0f;

    float duration = kInfiniteDuration;  // seconds of emission; -1 emits until stopped
    unsigned totalParticles = 100;       // most particles alive at once
    float emissionRate = 10.0f;          // particles a second

    float life = 1.0f, lifeVar = 0.0f;     // seconds
    float angle = 90.0f, angleVar = 0.0f;  // degrees, 0 = right, 90 = up
    float speed = 0.0f, speedVar = 0.0f;   // points a second
    ParticleVec gravity;                   // points a second squared
    float radialAccel = 0.0f, radialAccelVar = 0.0f;
    ParticleVec positionVar;  // birth spread around the emitter, points

    float startSize = 10.0f, startSizeVar = 0.0f;
    float endSize = kEndSizeEqualsStart, endSizeVar = 0.0f;
    float startSpin = 0.0f, startSpinVar = 0.0f;
    float endSpin = 0.0f, endSpinVar = 0.0f;

    ParticleColor startColor{255.0f, 255.0f, 255.0f, 255.0f}, startColorVar;
    ParticleColor endColor{255.0f, 255.0f, 255.0f, 0.0f}, endColorVar;
};

}  // namespace engine
