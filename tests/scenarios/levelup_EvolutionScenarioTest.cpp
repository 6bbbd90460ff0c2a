// The level-up road played headless as the runner plays the game: a returning player's form 5
// fills its bar, answers the question over its picture, watches the talk about the answer and
// the level-up, waits for the evolution result and closes it by its handler's name into the
// review request; the screenshots show each dialog.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Common/DataManager.h"
#include "GameDialog/EvolutionChoiceDialog.h"
#include "GameDialog/EvolutionDialog.h"
#include "GameDialog/ReviewDialog.h"
#include "MainGame.h"
#include "desktop/core/record/EventRecorder.h"
#include "desktop/core/render/Image.h"
#include "desktop/core/render/SceneRenderer.h"
#include "desktop/core/script/ScriptRunner.h"
#include "desktop/core/session/HostSession.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "scenarios/ScenarioSupport.h"
#include "scenarios/SessionHelpers.h"

namespace {

using scenario::mainScreen;
using scenario::step;

// Looks only at the direct children of the dialog container and returns the first of the wanted
// class, or null when none is there. The pointer is borrowed from the scene, so look it up again
// after frames have run.
template <class Dialog>
Dialog* shownDialog(MainGame* game) {
    for (engine::Node* child : game->getDialogContainer()->getChildren())
        if (auto* found = dynamic_cast<Dialog*>(child)) return found;
    return nullptr;
}

TEST(LevelUpScenarioTest, FormFiveAnswersOverItsPictureAndBecomesMoonHati) {
    scenario::HeadlessRun run;
    // Attached before the session exists and detached after the block has destroyed it, so records
    // from launch to teardown can reach the recorder. The checks below the block need only the
    // records and the files in run.out, which outlive the session.
    run.recorder.attach();
    {
        desktop::SceneRenderer renderer;
        desktop::HostSession session(run.options, &run.recorder, nullptr);
        ASSERT_TRUE(session.launch());
        desktop::ScriptRunner runner(session, renderer, &run.recorder, run.out.path());
        // Form 5 needs 70: one item short of it.
        const std::string script =
            "store sim_main_character_level 5\n"
            "store sim_main_character_key 5\n"
            "store sim_current_exp " +
            std::to_string(70 - MainGame::kExpPerItem) +
            "\n"
            "store sim_daily_bonus_2026-4-1 1\n"
            "wait-scene MainGame 8\n"
            "advance 1\n";
        ASSERT_TRUE(runner.run(desktop::parseScript(script).script)) << runner.error();
        MainGame* game = mainScreen(session);
        ASSERT_NE(game, nullptr);
        // A bare node stands in for a collected item. The stored EXP is 70 - kExpPerItem, so this
        // one notification brings it to exactly 70, the need of form 5, without any prey having to
        // be tapped.
        engine::Node* item = engine::Node::create();
        item->setPosition(320, 400);
        engine::NotificationCenter::getInstance()->postNotification("sim_exp_item_get", item);
        ASSERT_TRUE(runner.runStep(step("advance 0.5")));
        ASSERT_NE(shownDialog<EvolutionChoiceDialog>(game), nullptr);
        ASSERT_TRUE(runner.runStep(step("screenshot question.png")));
        // Pressed by the answer's label, while the result dialog further down is pressed by its
        // handler's name, onClose. This answer is the one that leads to form 6b.
        ASSERT_TRUE(runner.runStep(step("press Towards the night")));

        // Taps on frames 0, 20, 40 and so on, and runs plain frames between them so that the talk
        // can move on. The limit of 3600 passes keeps a talk that never closes from hanging the
        // test; the assertion after the loop then fails.
        for (int frame = 0; frame < 60 * 60 && game->getChildByTag(MainGame::kConversationTag); ++frame) {
            if (frame % 20 == 0) {
                ASSERT_TRUE(runner.runStep(step("tap 320 700")));
            } else {
                session.runFrame();
            }
        }
        ASSERT_EQ(game->getChildByTag(MainGame::kConversationTag), nullptr);
        EXPECT_EQ(common::DataManager::getInstance()->getMainCharacterKey().asString(), "6b");
        // The result dialog stands in the main screen's dialog container, two levels down.
        ASSERT_TRUE(runner.runStep(step("wait-scene EvolutionDialog 5"))) << runner.error();
        ASSERT_NE(shownDialog<EvolutionDialog>(game), nullptr);
        ASSERT_TRUE(runner.runStep(step("screenshot result.png")));
        ASSERT_TRUE(runner.runStep(step("press onClose"))) << runner.error();
        ASSERT_NE(shownDialog<ReviewDialog>(game), nullptr) << "form 6b is a later evolution";
        ASSERT_TRUE(runner.runStep(step("advance 0.5")));
        ASSERT_TRUE(runner.runStep(step("screenshot review.png")));
    }
    run.recorder.detach();
    // With RG_KEEP_SCREENSHOTS set to an existing folder, the pictures are copied there before
    // run.out goes away with the test. Older copies are overwritten; a copy that fails throws and
    // so fails the test.
    if (const char* keep = std::getenv("RG_KEEP_SCREENSHOTS")) {
        for (const char* name : {"question.png", "result.png", "review.png"}) {
            std::filesystem::copy_file(run.out.file(name), std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
    // The script waits for MainGame earlier on, so only the last record is compared, here and for
    // the presses.
    const auto waited = run.recorder.recordsOf("waited");
    ASSERT_FALSE(waited.empty());
    EXPECT_EQ(waited.back()["class"], "EvolutionDialog");
    const auto presses = run.recorder.recordsOf("press");
    ASSERT_FALSE(presses.empty());
    EXPECT_EQ(presses.back()["name"], "onClose");
    const desktop::Image question = run.screenshot("question.png");
    EXPECT_EQ(question.width(), 640);
    EXPECT_TRUE(run.logged("EvolutionChoiceDialog::setBackground"));
}

}  // namespace
