/*
 * Each frame update() gives the simulation the emitter's current origin, and whoever draws maps
 * the particles back through particlePositionInNode(). Both conversions switch on the same
 * position type and have to stay exact opposites, or particles would be drawn away from where they
 * were born. Updates are scheduled between onEnter() and onExit(), so an emitter off the stage
 * stands still.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/render/Texture2D.h"

namespace engine {
namespace {
// Emitters draw from their own sequence: the same effect always looks the same.
uint64_t g_nextSeed = 0x5eed;
}  // namespace

ParticleSystem* ParticleSystem::create() { return createAutoreleased<ParticleSystem>(); }

ParticleSystem* ParticleSystem::createWithTotalParticles(unsigned total) {
    ParticleConfig config;
    config.totalParticles = total;
    return create(config);
}

ParticleSystem* ParticleSystem::create(const ParticleConfig& config) {
    return createAutoreleasedWith<ParticleSystem>(&ParticleSystem::initWithConfig, config);
}

bool ParticleSystem::init() { return initWithConfig(ParticleConfig()); }

bool ParticleSystem::initWithConfig(const ParticleConfig& config) {
    if (!Node::init()) return false;
    // The counter moves on with each init: the first emitter gets 0x5eed and the next 0x5eee, so
    // two emitters differ, while a run that creates them in the same order repeats.
    simulation_ = ParticleSimulation(config, g_nextSeed++);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

void ParticleSystem::stopSystem() { simulation_.stop(); }

void ParticleSystem::resetSystem() { simulation_.restart(); }

void ParticleSystem::setTexture(Texture2D* texture) { texture_.reset(texture); }

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

Vec2 ParticleSystem::birthOrigin() const {
    switch (positionType_) {
        case PositionType::FREE:
            return convertToWorldSpace(Vec2::ZERO);
        case PositionType::RELATIVE:
            return getPosition();
        case PositionType::GROUPED:
            return Vec2::ZERO;
    }
    return Vec2::ZERO;
}

Vec2 ParticleSystem::particlePositionInNode(const Particle& particle) const {
    const Vec2 at = particle.origin + particle.position;
    switch (positionType_) {
        case PositionType::FREE:
            return convertToNodeSpace(at);
        case PositionType::RELATIVE:
            return at - getPosition();
        case PositionType::GROUPED:
            return at;
    }
    return at;
}

void ParticleSystem::update(float dt) {
    simulation_.update(dt, birthOrigin());
    // Stays last, because the removal may release the final reference to this node.
    if (autoRemoveOnFinish_ && simulation_.isFinished()) removeFromParentAndCleanup(true);
}

}  // namespace engine
