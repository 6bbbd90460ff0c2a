#pragma once
// The particles of one emitter, advanced by time alone: no node, no drawing. Random spread
// comes from a private generator so that particles never consume the game's random draws,
// and the same seed always gives the same particles.
#include <cstdint>
#include <vector>

#include "engine/particles/ParticleConfig.h"

namespace engine {

struct Particle {
    Vec2 position;  // offset from `origin`
    Vec2 origin;    // where the emitter stood at birth, in the space of the position type
    Vec2 velocity;
    Color4F color;
    Color4F colorDelta{0.0f, 0.0f, 0.0f, 0.0f};  // per second
    float size = 0.0f, sizeDelta = 0.0f;
    float rotation = 0.0f, rotationDelta = 0.0f;
    float radialAccel = 0.0f;
    float timeToLive = 0.0f;
};

class ParticleSimulation {
public:
    explicit ParticleSimulation(const ParticleConfig& config = {}, uint64_t seed = 1);

    ParticleConfig& config() { return config_; }
    const ParticleConfig& config() const { return config_; }

    // Advances by dt seconds; new particles are born at `origin` (the emitter's current place).
    void update(float dt, Vec2 origin);

    // Stops emitting; live particles run out by themselves.
    void stop();
    // Starts emitting again from a fresh duration; live particles stay.
    void restart();
    bool isActive() const { return active_; }
    // Emission has ended and the last particle has died.
    bool isFinished() const { return !active_ && particles_.empty(); }

    const std::vector<Particle>& particles() const { return particles_; }
    void clear() { particles_.clear(); }
    float elapsed() const { return elapsed_; }

private:
    float spread(float base, float variance);
    Color4F spreadColor(const Color4F& base, const Color4F& variance);
    void emit(Vec2 origin);
    uint32_t nextRandom();

    ParticleConfig config_;
    std::vector<Particle> particles_;
    bool active_ = true;
    float elapsed_ = 0.0f;
    float emitCounter_ = 0.0f;
    uint64_t rng_;
};

}  // namespace engine
