// The application-init hook: one line under the tag "main", and one application object that
// the engine then launches into the splash scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "GameApplication.h"
#include "Host/ApplicationInit.h"
#include "SplashScene.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/common/GameDataFixture.h"

namespace {

class ApplicationInitTest : public gametest::GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        ASSERT_EQ(engine::Application::getInstance(), nullptr);
    }
    void TearDown() override {
        // The engine owns the application the hook made; the test stands in for it.
        delete engine::Application::getInstance();
        GameDataFixture::TearDown();
    }
    static long linesTagged(const std::string& prefix) {
        const auto& lines = engine::Log::captured();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    }
};

TEST_F(ApplicationInitTest, CreatesOneApplicationThatTheEngineLaunches) {
    applicationInitJni(nullptr, nullptr);
    auto* application = dynamic_cast<GameApplication*>(engine::Application::getInstance());
    ASSERT_NE(application, nullptr);
    EXPECT_FALSE(application->isLaunched());
    EXPECT_EQ(linesTagged("D/main: "), 1);
    EXPECT_TRUE(engine::Log::capturedContains("D/main: applicationInitJni"));

    // What the engine does next: it launches the registered application, which runs the splash.
    ASSERT_TRUE(engine::Application::getInstance()->launch());
    engine::Director::getInstance()->stepFrames(1, 1.0f / 60.0f);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_FALSE(scene->getChildren().empty());
    EXPECT_NE(dynamic_cast<SplashScene*>(scene->getChildren().front()), nullptr);
}

TEST_F(ApplicationInitTest, ASecondCallKeepsTheApplicationThatExists) {
    applicationInitJni(nullptr, nullptr);
    engine::Application* first = engine::Application::getInstance();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->launch());

    applicationInitJni(nullptr, nullptr);
    EXPECT_EQ(engine::Application::getInstance(), first);
    EXPECT_TRUE(first->isLaunched());
    EXPECT_EQ(linesTagged("D/main: "), 2);
    EXPECT_TRUE(engine::Log::capturedContains("an application already exists; none created"));
    EXPECT_FALSE(engine::Log::capturedContains("a second application object replaces the first"));
}

}  // namespace
