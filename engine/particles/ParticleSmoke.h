#pragma once
// The engine's ready-made smoke: a slow column of large grey puffs that rises from a
// narrow base and thins out, emitting until stopped.
#include "engine/particles/ParticleSystem.h"

namespace engine {

class ParticleSmoke : public ParticleSystem {
public:
    static ParticleSmoke* create();
    static ParticleSmoke* createWithTotalParticles(unsigned total);
    bool init() override;
    bool initWithTotalParticles(unsigned total);

    // The settings the smoke starts from.
    static ParticleConfig smokeConfig(unsigned total = 200);
};

}  // namespace engine
