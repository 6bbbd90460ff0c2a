// "press" on the real quest list: a row shown in the list is tapped; a row scrolled out of the
// list's box, or off the frame altogether, is refused with the reason, and nothing is tapped.
#include <gtest/gtest.h>

#include "desktop/core/record/EventRecorder.h"
#include "desktop/core/render/SceneRenderer.h"
#include "desktop/core/script/ScriptRunner.h"
#include "desktop/core/session/HostSession.h"
#include "scenarios/ScenarioSupport.h"
#include "scenarios/SessionHelpers.h"

namespace {

using scenario::step;

TEST(PressReachTest, QuestRowsOutsideTheListOrTheFrameAreRefused) {
    scenario::HeadlessRun run;
    run.recorder.attach();
    {
        desktop::SceneRenderer renderer;
        desktop::HostSession session(run.options, &run.recorder, nullptr);
        ASSERT_TRUE(session.launch());
        desktop::ScriptRunner runner(session, renderer, &run.recorder, run.out.path());
        ASSERT_TRUE(runner.run(desktop::parseScript("store sim_main_character_level 1\n"
                                                    "store sim_main_character_key 1\n"
                                                    "store sim_total_game_clear 1\n"
                                                    "store sim_daily_bonus_2026-4-1 1\n"
                                                    "wait-scene MainGame 6\n"
                                                    "advance 2\n"
                                                    "tap 580 260\n"
                                                    "advance 1\n"
                                                    "tap 110 150\n"
                                                    "wait-scene QuestDialog 3\n"
                                                    "advance 1\n")
                                   .script))
            << runner.error();

        // The list's box spans design y 373 to 838; the rows are 95 points apart from 763 down.
        const struct {
            const char* row;
            const char* error;  // "" when the press goes through
        } cases[] = {
            {"APP_LAUNCH_3", ""},
            {"EXP_ITEM_GET_COUNT_50", "cannot be tapped: it is clipped out of view by its engine::ui::ScrollView"},
            {"FRIEND_INVITE_1", "cannot be tapped: it is outside the frame"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.row);
            const std::size_t pressesBefore = run.recorder.recordsOf("press").size();
            const bool pressed = runner.runStep(step(std::string("press ") + c.row));
            EXPECT_EQ(pressed, std::string(c.error).empty());
            EXPECT_NE(runner.error().find(c.error), std::string::npos) << runner.error();
            EXPECT_EQ(run.recorder.recordsOf("press").size(), pressesBefore + (pressed ? 1 : 0));
        }
    }
    run.recorder.detach();
}

}  // namespace
