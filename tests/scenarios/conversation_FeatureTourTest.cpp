// A conversation played headless as the runner plays the game: a returning player reaches the
// main screen, the conversation of every script feature is started there as the main screen
// starts its own, and taps play it to its end, with a screenshot midway.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Common/TypewriterLayer.h"
#include "MainGame.h"
#include "desktop/core/ContentBytes.h"
#include "desktop/core/record/EventRecorder.h"
#include "desktop/core/render/Image.h"
#include "desktop/core/render/SceneRenderer.h"
#include "desktop/core/script/ScriptRunner.h"
#include "desktop/core/session/HostSession.h"
#include "engine/base/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "scenarios/ScenarioSupport.h"
#include "scenarios/SessionHelpers.h"

namespace {

using scenario::mainScreen;
using scenario::step;

constexpr int kTalkTag = MainGame::kConversationTag;

TEST(ConversationFeatureTourTest, TheFeatureConversationPlaysToItsEndOnTheMainScreen) {
    scenario::HeadlessRun run;
    run.recorder.attach();
    {
        desktop::SceneRenderer renderer;
        desktop::HostSession session(run.options, &run.recorder, nullptr);
        ASSERT_TRUE(session.launch());
        desktop::ScriptRunner runner(session, renderer, &run.recorder, run.out.path());
        ASSERT_TRUE(runner.run(desktop::parseScript("store sim_main_character_level 2\n"
                                                    "store sim_main_character_key 2\n"
                                                    "store sim_daily_bonus_2026-4-1 1\n"
                                                    "wait-scene MainGame 8\n"
                                                    "advance 1\n")
                                   .script))
            << runner.error();
        MainGame* game = mainScreen(session);
        ASSERT_NE(game, nullptr);

        auto* talk = Typewriter::TypewriterLayer::create(game, "text/commText.plist", "feature_tour", true);
        ASSERT_NE(talk, nullptr);
        game->addChild(talk, MainGame::kConversationZ, kTalkTag);

        // Tap whenever the conversation takes a touch. Once line 2 (four characters coming in)
        // has ended, let the entrances finish and take a screenshot.
        bool shot = false;
        for (int frame = 0; frame < 60 * 90 && game->getChildByTag(kTalkTag); ++frame) {
            auto* playing = dynamic_cast<Typewriter::TypewriterLayer*>(game->getChildByTag(kTalkTag));
            if (!shot && playing->getLineNumber() == 3 && playing->isTouchEnabled()) {
                ASSERT_TRUE(runner.runStep(step("advance 2")));
                ASSERT_TRUE(runner.runStep(step("screenshot feature-midway.png")));
                shot = true;
            }
            if (playing->isTouchEnabled()) {
                ASSERT_TRUE(runner.runStep(step("tap 320 700")));
            } else {
                session.runFrame();
            }
        }
        EXPECT_EQ(game->getChildByTag(kTalkTag), nullptr) << "the conversation has closed";
        EXPECT_TRUE(shot);
        EXPECT_TRUE(runner.runStep(step("screenshot feature-after.png")));
    }
    run.recorder.detach();

    EXPECT_TRUE(run.logged("__texNowtLineCnt [9]")) << "every line was shown";
    EXPECT_TRUE(run.logged("aParticleSmokeTag "));
    EXPECT_TRUE(run.logged("PopupBase::hide"));
    const desktop::Image midway = run.screenshot("feature-midway.png");
    ASSERT_EQ(midway.width(), 640);
    ASSERT_EQ(midway.height(), 1136);
    // Inside the box (its picture spans design y 120 to 360 above the advertising): its colour.
    EXPECT_EQ(midway.at(600, 1136 - 140), (desktop::Rgba{0x2c, 0x28, 0x38, 0xff}));
    // The speaker, Hati, stands in the left slot in full colour; Rufus listens on the right in
    // grey. Both bodies span 300 × 400 points from design y 300 (box 110 + slot 190).
    engine::FileUtils::setContentRoot(RG_TEST_CONTENT);
    const auto bodyPixel = [](const char* picture, int x, int y) {
        const auto bytes = desktop::readContentBytes(std::string("ccbResources/TextBox/Characters/") + picture);
        return bytes ? desktop::Image::decode(*bytes).at(x, y) : desktop::Rgba{};
    };
    const desktop::Rgba hati = bodyPixel("hati/lv1.png", 40, 150);
    EXPECT_EQ(midway.at(160 - 150 + 40, 1136 - 700 + 150), hati);
    const desktop::Rgba rufus = bodyPixel("rufus/rufus.png", 270, 150);
    const desktop::Rgba shown = midway.at(480 - 150 + 270, 1136 - 700 + 150);
    const auto grey = [](uint8_t c) { return static_cast<int>(c) * 166 / 255; };
    EXPECT_LE(std::abs(shown.r - grey(rufus.r)), 2);
    EXPECT_LE(std::abs(shown.g - grey(rufus.g)), 2);
    EXPECT_LE(std::abs(shown.b - grey(rufus.b)), 2);
}

}  // namespace
