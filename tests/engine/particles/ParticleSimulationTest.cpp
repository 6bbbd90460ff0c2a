/*
 * Steps the particle simulation by hand, without a scene, and checks births, ageing, movement and
 * colour. Most tests vary one shared configuration and advance it in frames of a sixtieth of a
 * second, so expected values follow from rate, life and speed.
 */
#include <gtest/gtest.h>

#include "engine/particles/ParticleSimulation.h"

namespace {

using engine::ParticleConfig;
using engine::ParticleSimulation;

constexpr float kFrame = 1.0f / 60.0f;

// At 20 births a second and a life of 1 second about 20 particles are alive at once, so the cap of
// 50 does not interfere.
ParticleConfig steadyEmitter() {
    ParticleConfig config;
    config.totalParticles = 50;
    config.emissionRate = 20.0f;
    config.life = 1.0f;
    config.speed = 30.0f;
    config.angle = 90.0f;
    return config;
}

void run(ParticleSimulation& sim, float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) sim.update(kFrame, {});
}

TEST(ParticleSimulationTest, StoppedEmitterRunsOutWithinOneLifetime) {
    ParticleSimulation sim(steadyEmitter());
    run(sim, 2.0f);
    EXPECT_GT(sim.particles().size(), 10u);
    sim.stop();
    EXPECT_FALSE(sim.isActive());
    EXPECT_FALSE(sim.isFinished()) << "live particles keep running after a stop";
    const size_t before = sim.particles().size();
    run(sim, 0.5f);
    EXPECT_LE(sim.particles().size(), before) << "no new births after a stop";
    // Together with the 0.5 seconds above this makes 1.1 seconds since the stop, longer than the
    // 1-second life of the youngest particle.
    run(sim, 0.6f);
    EXPECT_TRUE(sim.isFinished());
}

TEST(ParticleSimulationTest, FiniteDurationStopsByItself) {
    ParticleConfig config = steadyEmitter();
    config.duration = 0.5f;
    ParticleSimulation sim(config);
    run(sim, 0.6f);
    EXPECT_FALSE(sim.isActive());
    run(sim, 1.1f);
    EXPECT_TRUE(sim.isFinished());
}

TEST(ParticleSimulationTest, NeverExceedsTotalAndMovesAlongItsAngle) {
    ParticleConfig config = steadyEmitter();
    config.totalParticles = 5;
    // One frame allows about 16 births, so all 5 places fill at the start, and a 10-second life
    // keeps them occupied. The particles are thus nearly the same age when their height is
    // compared.
    config.emissionRate = 1000.0f;
    config.life = 10.0f;
    ParticleSimulation sim(config);
    run(sim, 1.0f);
    ASSERT_EQ(sim.particles().size(), 5u);
    for (const auto& p : sim.particles()) {
        EXPECT_NEAR(p.position.x, 0.0f, 1e-3f);
        EXPECT_NEAR(p.position.y, 30.0f, 1.0f) << "about a second upwards at 30 points a second";
    }
}

TEST(ParticleSimulationTest, ColoursMoveFromStartToEndOverTheLifetime) {
    ParticleConfig config = steadyEmitter();
    config.totalParticles = 1;
    config.startColor = {255.0f, 255.0f, 255.0f, 255.0f};
    config.endColor = {255.0f, 255.0f, 255.0f, 0.0f};
    config.life = 1.0f;
    ParticleSimulation sim(config);
    // 0.1 seconds at 20 a second would give 2 births; the total of 1 limits it to a single
    // particle.
    sim.update(0.1f, {});
    ASSERT_EQ(sim.particles().size(), 1u);
    sim.update(0.4f, {});
    // The first 0.1 seconds count towards its age: 0.1 + 0.4 is half of the life, and 255 * 0.5 =
    // 127.5.
    EXPECT_NEAR(sim.particles()[0].color.a, 127.5f, 1.0f) << "half-way through its life";
    EXPECT_FLOAT_EQ(sim.particles()[0].color.r, 255.0f);
}

TEST(ParticleSimulationTest, SameSeedSameParticles) {
    ParticleConfig config = steadyEmitter();
    // Without variance the random numbers would hardly matter, and two different seeds could pass
    // too.
    config.angleVar = 40.0f;
    config.speedVar = 10.0f;
    ParticleSimulation a(config, 7), b(config, 7);
    run(a, 1.0f);
    run(b, 1.0f);
    ASSERT_EQ(a.particles().size(), b.particles().size());
    for (size_t i = 0; i < a.particles().size(); ++i) {
        EXPECT_EQ(a.particles()[i].position.x, b.particles()[i].position.x);
        EXPECT_EQ(a.particles()[i].position.y, b.particles()[i].position.y);
    }
}

}  // namespace
