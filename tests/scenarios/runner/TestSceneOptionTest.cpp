// --test-scene: the game launches as usual but starts on its developer test scene instead of the
// splash, and the scene works there (its story item opens the story list in its dialog container).
#include <gtest/gtest.h>

#include "desktop/core/session/RunnerOptions.h"
#include "scenarios/ScenarioSupport.h"

namespace {

TEST(TestSceneOptionTest, TheGameStartsOnTheDeveloperTestScene) {
    scenario::HeadlessRun run;
    const desktop::ParsedOptions parsed = desktop::parseRunnerOptions({"--test-scene"}, true);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    run.options.testScene = parsed.options.testScene;
    const auto outcome = run.run(
        "wait-scene TestScene 1\n"
        "press ストーリー\n"
        "wait-scene StoryDialog 2\n");
    ASSERT_TRUE(outcome.completed) << outcome.error;
    EXPECT_EQ(run.recorder.recordsOf("session")[0]["app"], "test-scene");
    const auto scenes = run.scenes();
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.front(), "engine::Scene[Test::TestScene]") << "the splash never runs";
    EXPECT_TRUE(run.logged("TestScene::onEnterTransitionDidFinish"));
    for (const std::string& scene : scenes) EXPECT_EQ(scene.find("SplashScene"), std::string::npos) << scene;
}

}  // namespace
