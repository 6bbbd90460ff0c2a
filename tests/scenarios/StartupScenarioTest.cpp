// The start-up road, headless from a script as the desktop runner plays it: the splash for two
// seconds with its picture hanging from the top centre, the loading screen until its timeline
// ends, then the scene the stored progress chooses; under the show-all policy the picture is
// letterboxed between black bars.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "desktop/core/ContentBytes.h"
#include "engine/base/FileUtils.h"
#include "scenarios/ScenarioSupport.h"

namespace {
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kStartup =
    "advance 0.5\n"
    "screenshot splash.png\n"
    "wait-scene Loading 3\n"
    "advance 0.5\n"
    "screenshot loading.png\n"
    "advance 2\n"
    "snapshot nodes\n";

// The time a scene record came at, and its text.
struct SceneAt {
    std::string scene;
    double t;
};

std::vector<SceneAt> scenesAt(const scenario::HeadlessRun& run) {
    std::vector<SceneAt> out;
    for (const auto& r : run.recorder.recordsOf("scene")) out.push_back({r["scene"], r["t"].get<double>()});
    return out;
}

bool audioCalled(const scenario::HeadlessRun& run, const std::string& call) {
    for (const auto& r : run.recorder.recordsOf("audio"))
        if (r["call"] == call) return true;
    return false;
}

desktop::Image splashPicture() {
    engine::FileUtils::setContentRoot(RG_TEST_CONTENT);
    const auto bytes = desktop::readContentBytes("splash.png");
    return bytes ? desktop::Image::decode(*bytes) : desktop::Image();
}

// The frame pixel that shows picture pixel (px, py) of the splash, which hangs from the top
// centre of the 640 × 1136 design area, drawn at `scale` with the area's left edge at `left`.
desktop::Rgba shownAt(const desktop::Image& frame, const desktop::Image& picture, int px, int py, float scale,
                      float left) {
    const float designX = 320.0f - static_cast<float>(picture.width()) / 2.0f + static_cast<float>(px) + 0.5f;
    const float designFromTop = static_cast<float>(py) + 0.5f;
    return frame.at(static_cast<int>(left + designX * scale), static_cast<int>(designFromTop * scale));
}

TEST(StartupScenarioTest, FirstPlayRunsSplashThenLoadingThenTheOpening) {
    scenario::HeadlessRun run;
    const auto outcome = run.run(kStartup);
    ASSERT_TRUE(outcome.completed) << outcome.error;

    const auto scenes = scenesAt(run);
    ASSERT_EQ(scenes.size(), 3U);
    EXPECT_EQ(scenes[0].scene, "engine::Scene[SplashScene]");
    EXPECT_EQ(scenes[1].scene, "engine::Scene[Loading]");
    EXPECT_NEAR(scenes[1].t, 2.0, 0.05) << "the splash shows for 2 seconds";
    EXPECT_THAT(scenes[2].scene, Not(HasSubstr("Loading")));
    EXPECT_NEAR(scenes[2].t - scenes[1].t, 1.5, 0.05) << "the loading screen shows for its timeline";
    EXPECT_TRUE(run.logged("SplashScene::init!!"));
    EXPECT_TRUE(run.logged("Loading::init"));
    EXPECT_TRUE(run.logged("アイパッドじゃないマン")) << "640 × 1136 keeps the design width";
    EXPECT_TRUE(audioCalled(run, "preloadMusic(Sounds/bgm_op.mp3)")) << "a first play leads to the opening";

    const desktop::Image picture = splashPicture();
    const desktop::Image frame = run.screenshot("splash.png");
    ASSERT_FALSE(picture.empty());
    ASSERT_EQ(frame.width(), 640);
    ASSERT_EQ(frame.height(), 1136);
    const int w = picture.width(), h = picture.height();
    for (const auto& [px, py] : {std::pair{w / 2, 4}, {w / 2, h / 10}, {4, h / 2}, {w - 5, h / 2}, {w / 2, h - 5}}) {
        SCOPED_TRACE(testing::Message() << "picture pixel " << px << ", " << py);
        EXPECT_EQ(shownAt(frame, picture, px, py, 1.0f, 0.0f), picture.at(px, py));
    }
}

TEST(StartupScenarioTest, AReturningPlayerSkipsTheOpening) {
    scenario::HeadlessRun run;
    const auto outcome = run.run(std::string("store sim_main_character_level 2\n") + kStartup);
    ASSERT_TRUE(outcome.completed) << outcome.error;
    const auto scenes = scenesAt(run);
    ASSERT_EQ(scenes.size(), 3U);
    EXPECT_EQ(scenes[1].scene, "engine::Scene[Loading]");
    EXPECT_EQ(scenes[2].scene, "engine::Scene[MainGame]");
    EXPECT_NEAR(scenes[2].t - scenes[1].t, 1.5, 0.05);
    EXPECT_FALSE(audioCalled(run, "preloadMusic(Sounds/bgm_op.mp3)"));
}

TEST(StartupScenarioTest, AWideFrameLetterboxesTheSplashBetweenBlackBars) {
    scenario::HeadlessRun run;
    run.options.frameSize = engine::Size(768.0f, 1024.0f);
    const auto outcome = run.run("advance 0.5\nscreenshot splash.png\n");
    ASSERT_TRUE(outcome.completed) << outcome.error;
    EXPECT_TRUE(run.logged("アイパッドですね")) << "768 × 1024 shows the whole design area";

    const desktop::Image frame = run.screenshot("splash.png");
    ASSERT_EQ(frame.width(), 768);
    ASSERT_EQ(frame.height(), 1024);
    // 1136 design points tall in 1024 pixels: the design area is 577 pixels wide, centred.
    const float scale = 1024.0f / 1136.0f;
    const float left = (768.0f - 640.0f * scale) / 2.0f;
    const desktop::Rgba black{0, 0, 0, 255};
    for (int y : {0, 300, 1023}) {
        for (int x : {0, static_cast<int>(left) - 2, static_cast<int>(left + 640.0f * scale) + 2, 767}) {
            SCOPED_TRACE(testing::Message() << "bar pixel " << x << ", " << y);
            EXPECT_EQ(frame.at(x, y), black);
        }
    }
    const desktop::Image picture = splashPicture();
    ASSERT_FALSE(picture.empty());
    const int w = picture.width(), h = picture.height();
    for (const auto& [px, py] : {std::pair{w / 2, 4}, {w / 2, h / 10}, {8, h / 2}, {w - 9, h / 2}}) {
        SCOPED_TRACE(testing::Message() << "picture pixel " << px << ", " << py);
        EXPECT_EQ(shownAt(frame, picture, px, py, scale, left), picture.at(px, py));
    }
}

}  // namespace
