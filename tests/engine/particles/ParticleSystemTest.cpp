/*
 * Runs particle emitters in a live scene at 60 frames a second and checks particle counts, colours
 * and positions. Each emitter hangs under a plain holder node, so a test can move the emitter and
 * its parent separately. Tests that loop over cases call TearDown and SetUp for each one, which
 * resets the process and builds a new scene and holder; node pointers from the previous case must
 * not be used afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/particles/ParticleSmoke.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/ProcessReset.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        holder = Node::create();
        scene->addChild(holder);
        Director::getInstance()->runWithScene(scene);
        step(1);
    }
    void TearDown() override { testsupport::resetProcess(); }
    void step(int frames) { Director::getInstance()->stepFrames(frames, kFrame); }
    // Rounds rather than truncates, so a product just below a whole number does not lose a frame:
    // 0.3 seconds gives 18 frames.
    static int frames(float seconds) { return static_cast<int>(std::lround(seconds * 60.0f)); }

    // The smoke as the game sets it up.
    ParticleSmoke* gameSmoke() {
        ParticleSmoke* smoke = ParticleSmoke::create();
        smoke->setPositionType(ParticleSystem::PositionType::GROUPED);
        smoke->setStartColor(Color4F(255.0f, 255.0f, 255.0f, 255.0f));
        smoke->setEndColor(Color4F(255.0f, 255.0f, 255.0f, 0.0f));
        smoke->setScale(2.0f);
        smoke->setSpeed(40.0f);
        return smoke;
    }

    Scene* scene = nullptr;
    Node* holder = nullptr;
};

TEST_F(ParticleSystemTest, StoppedSmokeRunsOutButStaysUnlessAskedToLeave) {
    for (bool autoRemove : {false, true}) {
        SCOPED_TRACE(autoRemove ? "auto-remove" : "stays");
        TearDown();
        SetUp();
        ParticleSmoke* smoke = gameSmoke();
        smoke->setAutoRemoveOnFinish(autoRemove);
        // Keeps the smoke alive after it has removed itself from the holder, so the checks at the
        // end can still read it.
        RefPtr<ParticleSmoke> keep(smoke);
        smoke->setPosition(130.0f, 230.0f);
        holder->addChild(smoke);
        // The stop at 0.4 seconds falls between the two checks, which come after 18 and 30 frames,
        // or 0.3 and 0.5 seconds.
        smoke->runAction(
            Sequence::create(DelayTime::create(0.4f), CallFunc::create([smoke]() { smoke->stopSystem(); })));
        step(frames(0.3f));
        EXPECT_TRUE(smoke->isActive());
        EXPECT_GT(smoke->getParticleCount(), 0u);
        step(frames(0.2f));
        EXPECT_FALSE(smoke->isActive());
        const std::size_t live = smoke->getParticleCount();
        EXPECT_GT(live, 0u) << "live particles outlast the stop";
        step(frames(6.0f));
        EXPECT_EQ(smoke->getParticleCount(), 0u);
        // Covers both cases in one line: the smoke must still be under the holder exactly when
        // auto-remove is off.
        EXPECT_EQ(smoke->getParent() == holder, !autoRemove);
    }
}

TEST_F(ParticleSystemTest, ColoursGivenOnThe255ScaleFadeOverTheLife) {
    ParticleSystem* system = ParticleSystem::create();
    // With a single particle, particles()[0] is the one under test. At 100 a second it is due
    // within the first frame.
    system->setTotalParticles(1);
    system->setEmissionRate(100.0f);
    system->setLife(1.0f);
    system->setStartColor(Color4F(255.0f, 255.0f, 255.0f, 255.0f));
    system->setEndColor(Color4F(255.0f, 255.0f, 255.0f, 0.0f));
    holder->addChild(system);
    step(frames(0.5f));
    ASSERT_EQ(system->getParticleCount(), 1u);
    // Half-way through a life of one second, alpha has gone from 255 to about 127.5. One frame
    // changes it by 4.25, so the tolerance allows for almost two frames.
    EXPECT_NEAR(system->particles()[0].color.a, 127.5f, 8.0f);
    EXPECT_FLOAT_EQ(system->particles()[0].color.g, 255.0f);
}

TEST_F(ParticleSystemTest, PositionTypeDecidesWhetherParticlesFollowTheEmitter) {
    struct Case {
        ParticleSystem::PositionType type;
        const char* name;
        bool followsEmitter;
        bool followsParent;
    };
    const Case cases[] = {
        {ParticleSystem::PositionType::FREE, "free", false, false},
        {ParticleSystem::PositionType::RELATIVE, "relative", false, true},
        {ParticleSystem::PositionType::GROUPED, "grouped", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ParticleSystem* system = ParticleSystem::create();
        system->setPositionType(c.type);
        system->setTotalParticles(1);
        system->setEmissionRate(100.0f);
        // Far longer than the test runs, so the particle cannot expire between the readings.
        system->setLife(100.0f);
        holder->addChild(system);
        step(2);
        ASSERT_EQ(system->getParticleCount(), 1u);
        const Particle& p = system->particles()[0];
        // Measured in the emitter's own space: a particle that moves along with the emitter keeps
        // this value, one left behind changes it.
        const Vec2 before = system->particlePositionInNode(p);

        system->setPosition(50.0f, 0.0f);
        // No frame runs between the readings, so a difference comes from the move and not from the
        // particle's own motion.
        const Vec2 afterEmitterMove = system->particlePositionInNode(p);
        EXPECT_EQ(afterEmitterMove == before, c.followsEmitter);

        // Puts the emitter back first, so that the next reading shows the effect of the parent's
        // move alone.
        system->setPosition(0.0f, 0.0f);
        holder->setPosition(0.0f, 70.0f);
        const Vec2 afterParentMove = system->particlePositionInNode(p);
        EXPECT_EQ(afterParentMove == before, c.followsParent);
    }
}

}  // namespace
}  // namespace engine
