// Particle systems from layouts that name a particle description, and the description files.
#include <nlohmann/json.hpp>

#include "engine/EngineTestFixture.h"
#include "engine/base/ContentFaults.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/ParticleConfigFile.h"
#include "engine/particles/ParticleSystem.h"

namespace engine::testing {
namespace {

using nlohmann::json;

// Builds particle systems from inline JSON layouts and checks their emitter settings, the captured
// log and the number of live particles. readSystem wraps the properties in a one-child document
// and returns that child; stage then moves it to a running scene, where stepped frames drive it. A
// system has to be staged before stepping says anything about it. Bad descriptions are expected to
// cost a log line and a default, not the system itself.
class ParticleLoaderTest : public EngineTest {
protected:
    // Reads a root holding one particle system with the given properties.
    ParticleSystem* readSystem(const json& properties) {
        json doc = {
            {"format", "rg-layout"},
            {"version", 1},
            {"root", {{"kind", "Node"}, {"children", {{{"kind", "ParticleSystem"}, {"properties", properties}}}}}}};
        auto* reader = LayoutReader::create(nullptr);
        Node* root = reader->readNodeGraphFromString(doc.dump(), nullptr, Size(640, 1136), "particles.ccbi");
        // A failed read or any child count but one gives null, as does a child of another type, so
        // the callers' null check covers all three.
        if (!root || root->getChildrenCount() != 1) return nullptr;
        return dynamic_cast<ParticleSystem*>(root->getChildren().front());
    }
    // Puts the system alone on a running scene.
    void stage(ParticleSystem* system) {
        RefPtr<ParticleSystem> keep(system);  // the frame that starts the scene drains the pool
        Scene* scene = runScene();
        // The system may still hang under the layout's root, and a node has one parent at a time.
        // The keep reference carries it through the gap between the two parents.
        system->removeFromParent();
        scene->addChild(system);
    }
};

TEST_F(ParticleLoaderTest, ADescriptionFileSetsTheEmitter) {
    ParticleSystem* system = readSystem({{"file", "particles/puff.plist"}, {"positionType", "relative"}});
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getDuration(), 0.5f);
    EXPECT_EQ(system->getTotalParticles(), 30u);
    EXPECT_EQ(system->getEmissionRate(), 60.0f);
    EXPECT_EQ(system->getLife(), 1.5f);
    EXPECT_EQ(system->getSpeed(), 120.0f);
    EXPECT_EQ(system->getGravity(), Vec2(0, -40));
    EXPECT_EQ(system->getStartColor().g, 200.0f);
    EXPECT_EQ(system->getEndColor().a, 0.0f);
    // Settings the file leaves out keep the emitter's defaults.
    EXPECT_EQ(system->getAngle(), ParticleConfig().angle);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_TRUE(system->isBlendAdditive());
    EXPECT_EQ(system->getPositionType(), ParticleSystem::PositionType::RELATIVE);

    // It emits on the stage and runs out once its half second is over.
    stage(system);
    // Twenty frames are a third of a second, inside the 0.5 s of emission, so particles must be
    // alive.
    step(20);
    EXPECT_GT(system->getParticleCount(), 0u);
    // 170 frames in all are about 2.8 s, past the 0.5 s of emission plus the 1.5 s life of the
    // last particle.
    step(150);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 0u);
}

TEST_F(ParticleLoaderTest, BadSettingsKeepTheirDefaultsWithALineEach) {
    const auto description = ParticleConfigFile::read("particles/odd.plist");
    ASSERT_TRUE(description.has_value());
    // Comparing with a fresh config instead of literals keeps the test valid when a default
    // changes.
    const ParticleConfig defaults;
    EXPECT_EQ(description->config.speed, defaults.speed);
    EXPECT_EQ(description->config.totalParticles, defaults.totalParticles);
    EXPECT_EQ(description->config.emissionRate, defaults.emissionRate);
    EXPECT_EQ(description->config.startColor.r, defaults.startColor.r);
    // A good value among the bad ones must still be taken.
    EXPECT_EQ(description->config.life, 2.0f);
    for (const char* key : {"speed", "totalParticles", "emissionRate", "startColor"})
        EXPECT_TRUE(Log::capturedContains(std::string("bad value of \"") + key + "\"")) << key;
    EXPECT_TRUE(Log::capturedContains("unknown setting \"sparkle\"; ignored"));

    // In a layout, a picture that is missing leaves the soft dots.
    Log::clearCaptured();
    ParticleSystem* system = readSystem({{"file", "particles/odd.plist"}});
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTexture(), nullptr);
    EXPECT_TRUE(Log::capturedContains("particle picture \"pictures/none.png\" not found"));
}

TEST_F(ParticleLoaderTest, AnUnreadableDescriptionLeavesAnEmptySystem) {
    struct Case {
        const char* file;
        const char* logged;
    };
    const Case cases[] = {
        {"particles/none.plist", "particle description \"particles/none.plist\" not found"},
        {"sheets/broken.plist", "holds no particle settings"},
        {"pictures/red_4x3.png", "holds no particle settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Log::clearCaptured();
        ContentFaults::reset();  // each case is another layout read
        ParticleSystem* system = readSystem({{"file", c.file}});
        ASSERT_NE(system, nullptr);
        EXPECT_TRUE(Log::capturedContains(c.logged));
        EXPECT_TRUE(Log::capturedContains("the particle system stays empty"));
        stage(system);
        step(30);
        EXPECT_EQ(system->getParticleCount(), 0u);
    }
}

}  // namespace
}  // namespace engine::testing
