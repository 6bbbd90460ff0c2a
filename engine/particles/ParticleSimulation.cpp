/*
 * Advances one emitter's particles in time steps. update() first turns time into births, then ages
 * and moves the particles, newborn ones included, and finally drops the dead. emit() draws the
 * starting values through spread() and stores rates per second, so later steps only add. The order
 * of the draws matters: adding or moving one changes what the same seed produces.
 */
#include "engine/particles/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

}  // namespace

// A zero state would make the generator return zero forever, so seed 0 becomes 1.
ParticleSimulation::ParticleSimulation(const ParticleConfig& config, uint64_t seed)
    : config_(config), rng_(seed ? seed : 1) {}

uint32_t ParticleSimulation::nextRandom() {
    // xorshift64*: small, fast and the same on every platform.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    return static_cast<uint32_t>((rng_ * 2685821657736338717ULL) >> 32);
}

float ParticleSimulation::spread(float base, float variance) {
    // No variance means no draw, so giving a property a variance shifts the draws after it.
    if (variance == 0.0f) return base;
    const float unit = static_cast<float>(nextRandom()) / 4294967295.0f;  // 0..1
    // Base 30 with variance 8 gives 22 to 38.
    return base + variance * (unit * 2.0f - 1.0f);
}

Color4F ParticleSimulation::spreadColor(const Color4F& base, const Color4F& var) {
    // Braces evaluate left to right, which fixes the draw order as r, g, b, a.
    return {spread(base.r, var.r), spread(base.g, var.g), spread(base.b, var.b), spread(base.a, var.a)};
}

void ParticleSimulation::stop() {
    active_ = false;
    emitCounter_ = 0.0f;
}

void ParticleSimulation::restart() {
    active_ = true;
    elapsed_ = 0.0f;
    emitCounter_ = 0.0f;
}

void ParticleSimulation::emit(Vec2 origin) {
    Particle p;
    p.timeToLive = std::max(0.0f, spread(config_.life, config_.lifeVar));
    p.origin = origin;
    p.position = {spread(0.0f, config_.positionVar.x), spread(0.0f, config_.positionVar.y)};

    const float angle = spread(config_.angle, config_.angleVar) * kDegreesToRadians;
    const float speed = spread(config_.speed, config_.speedVar);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.radialAccel = spread(config_.radialAccel, config_.radialAccelVar);

    const Color4F start = spreadColor(config_.startColor, config_.startColorVar);
    const Color4F end = spreadColor(config_.endColor, config_.endColorVar);
    p.color = start;

    p.size = std::max(0.0f, spread(config_.startSize, config_.startSizeVar));
    // The marker copies the size already drawn, so the particle keeps its size and endSizeVar is
    // ignored.
    const float endSize = config_.endSize == ParticleConfig::END_SIZE_EQUALS_START
                              ? p.size
                              : std::max(0.0f, spread(config_.endSize, config_.endSizeVar));
    p.rotation = spread(config_.startSpin, config_.startSpinVar);
    const float endSpin = spread(config_.endSpin, config_.endSpinVar);

    // A life of zero would divide by zero; such a particle keeps zero rates and is removed in the
    // same update. Otherwise growing from 56 to 84 over 3.5 seconds gives 8 a second.
    if (p.timeToLive > 0.0f) {
        const float inv = 1.0f / p.timeToLive;
        p.colorDelta = {(end.r - start.r) * inv, (end.g - start.g) * inv, (end.b - start.b) * inv,
                        (end.a - start.a) * inv};
        p.sizeDelta = (endSize - p.size) * inv;
        p.rotationDelta = (endSpin - p.rotation) * inv;
    }
    particles_.push_back(p);
}

void ParticleSimulation::update(float dt, Vec2 origin) {
    if (dt <= 0.0f) return;
    if (active_ && config_.emissionRate > 0.0f) {
        const float interval = 1.0f / config_.emissionRate;
        emitCounter_ += dt;
        // At 10 a second a step of 0.25 gives two births and carries about 0.05 over.
        while (particles_.size() < config_.totalParticles && emitCounter_ >= interval) {
            emit(origin);
            emitCounter_ -= interval;
        }
        // A full system does not save up births for later.
        if (particles_.size() >= config_.totalParticles) emitCounter_ = std::min(emitCounter_, interval);
        elapsed_ += dt;
        // Tested after the births, so the step that passes the end still emits.
        if (config_.duration != ParticleConfig::INFINITE_DURATION && elapsed_ > config_.duration) stop();
    }

    for (auto& p : particles_) {
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.0f) continue;
        Vec2 accel = config_.gravity;
        const float length = std::hypot(p.position.x, p.position.y);
        // The position is relative to the birth origin, so a positive value pushes outwards. At
        // the origin itself there is no direction, and dividing by the length would fail.
        if (length > 0.0f && p.radialAccel != 0.0f) {
            accel.x += p.position.x / length * p.radialAccel;
            accel.y += p.position.y / length * p.radialAccel;
        }
        // Velocity changes before position, so this step's acceleration already affects the
        // movement; swapping them alters the paths.
        p.velocity.x += accel.x * dt;
        p.velocity.y += accel.y * dt;
        p.position.x += p.velocity.x * dt;
        p.position.y += p.velocity.y * dt;
        p.color.r += p.colorDelta.r * dt;
        p.color.g += p.colorDelta.g * dt;
        p.color.b += p.colorDelta.b * dt;
        p.color.a += p.colorDelta.a * dt;
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
        p.rotation += p.rotationDelta * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.timeToLive <= 0.0f; });
}

}  // namespace engine
