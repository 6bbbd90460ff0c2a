/*
 * Configures an emitter of pale grey puffs that drift upwards, grow and fade out; both init
 * functions end in initWithConfig() with the values from smokeConfig().
 */
#include "engine/particles/ParticleSmoke.h"

namespace engine {

ParticleSmoke* ParticleSmoke::create() { return createAutoreleased<ParticleSmoke>(); }

ParticleSmoke* ParticleSmoke::createWithTotalParticles(unsigned total) {
    return createAutoreleasedWith<ParticleSmoke>(&ParticleSmoke::initWithTotalParticles, total);
}

bool ParticleSmoke::init() { return initWithTotalParticles(200); }

bool ParticleSmoke::initWithTotalParticles(unsigned total) { return initWithConfig(smokeConfig(total)); }

ParticleConfig ParticleSmoke::smokeConfig(unsigned total) {
    ParticleConfig c;
    c.duration = ParticleConfig::INFINITE_DURATION;
    c.totalParticles = total;
    c.life = 3.5f;
    // Lives last 2.5 to 4.5 seconds. The rate below uses the mean: 200 particles over 3.5 seconds
    // is about 57 births a second.
    c.lifeVar = 1.0f;
    // Enough births to keep the column full.
    c.emissionRate = static_cast<float>(total) / c.life;
    c.angle = 90.0f;
    c.angleVar = 8.0f;
    c.speed = 30.0f;
    c.speedVar = 8.0f;
    c.radialAccel = 4.0f;
    c.radialAccelVar = 2.0f;
    // Births spread sideways only, up to 16 points either way.
    c.positionVar = Vec2(16.0f, 0.0f);
    c.startSize = 56.0f;
    c.startSizeVar = 12.0f;
    c.endSize = 84.0f;
    c.endSizeVar = 12.0f;
    c.startColor = Color4F(205.0f, 205.0f, 205.0f, 255.0f);
    c.startColorVar = Color4F(25.0f, 25.0f, 25.0f, 0.0f);
    // Alpha ends at 0 without variance, so puffs vanish smoothly.
    c.endColor = Color4F(235.0f, 235.0f, 235.0f, 0.0f);
    return c;
}

}  // namespace engine
