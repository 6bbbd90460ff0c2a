// The headless runner on its own demo scene: taps reach the touch dispatcher, scene changes,
// screenshots and snapshots are recorded, the host's background and foreground reach the
// application, the pinned wall clock moves with the frames, and a failing step stops the run.
#include <gtest/gtest.h>

#include <filesystem>

#include "desktop/core/HeadlessRun.h"
#include "scenarios/ScenarioSupport.h"

namespace {

class HeadlessDemoTest : public ::testing::Test {
protected:
    // The options are read when a script is run, so a test may still change them before it calls
    // run.run().
    void SetUp() override { run.options.demo = true; }
    scenario::HeadlessRun run;
};

TEST_F(HeadlessDemoTest, ATapFadesToTheNextSceneAndEveryStepIsRecorded) {
    const auto outcome = run.run(
        "advance 0.5\n"
        "screenshot first.png\n"
        "tap 320 700\n"
        "advance 0.5\n"
        "screenshot fading.png\n"
        "wait-scene EditBox 2\n"
        "snapshot nodes\n");
    // A fatal check: the records read below are complete only if the script reached its last step.
    ASSERT_TRUE(outcome.completed) << outcome.error;
    EXPECT_EQ(outcome.exitCode(), 0);

    const auto scenes = run.scenes();
    // Three entries for one change of scene, because the fade is a scene of its own between the
    // old and the new one.
    ASSERT_EQ(scenes.size(), 3U);
    // rfind with position 0 looks only at the start of the string, so this means "begins with".
    // The rest of the description is left open.
    EXPECT_EQ(scenes[0].rfind("engine::Scene[engine::LayerColor", 0), 0U) << scenes[0];
    EXPECT_EQ(scenes[1].rfind("engine::TransitionFade -> engine::Scene", 0), 0U) << scenes[1];
    // The description names the first three children and counts the others, so this scene has six.
    // The order matches the node tree checked below, where child 1 is the label.
    EXPECT_EQ(scenes[2], "engine::Scene[engine::LayerColor, engine::Label, engine::ui::Scale9Sprite, +3]");
    EXPECT_TRUE(run.logged("DemoApp: tap; fading to the second scene"));

    // The fade's middle is black over the old scene; the first frame shows the picture.
    const desktop::Image first = run.screenshot("first.png");
    const desktop::Image fading = run.screenshot("fading.png");
    ASSERT_EQ(first.width(), 640);
    ASSERT_EQ(fading.height(), 1136);
    const desktop::Rgba centre = fading.at(320, 200);
    // The limit holds for the sum of the three channels. The next check asks for more than 40 in
    // blue alone at the same pixel before the tap, so the darkness comes from the fade and not
    // from the picture.
    EXPECT_LT(centre.r + centre.g + centre.b, 40) << "a half-way fade is nearly black";
    EXPECT_GT(first.at(320, 200).b, 40);

    const auto nodes = run.recorder.recordsOf("nodes");
    ASSERT_EQ(nodes.size(), 1U);
    const auto& tree = nodes[0]["tree"];
    EXPECT_EQ(tree["class"], "engine::Scene");
    EXPECT_EQ(tree["children"][1]["class"], "engine::Label");
    EXPECT_EQ(tree["children"][1]["text"], "二番目の場面です\nTap the box, type, press return");
    EXPECT_EQ(tree["children"][4]["name"], "nameBox");
    // The middle of the 640 × 1136 design area.
    EXPECT_EQ(tree["children"][4]["center"], nlohmann::json::array({320.0, 568.0}));

    const auto steps = run.recorder.recordsOf("step");
    ASSERT_EQ(steps.size(), 7U);
    EXPECT_EQ(steps[2]["op"], "tap");
    EXPECT_EQ(steps[2]["line"], 3);
    // The script gives a bare file name; the record holds the full path inside the run's output
    // folder.
    EXPECT_EQ(run.recorder.recordsOf("screenshot")[0]["path"], run.out.file("first.png"));
}

// The box ends up with ハナ: ハチ is typed, backspace takes off チ, and ナ follows. A kana is three
// bytes in UTF-8, so a backspace that removed a single byte would spoil the name that is logged.
TEST_F(HeadlessDemoTest, PressFindsNamesAndTitlesAndTheKeyboardTypesIntoTheBox) {
    const auto outcome = run.run(
        "tap 320 700\n"
        "wait-scene EditBox 2\n"
        "press nameBox\n"
        "type ハチ\n"
        "key backspace\n"
        "type ナ\n"
        "key return\n"
        "press 戻る\n"
        "wait-scene ParticleSmoke 2\n");
    ASSERT_TRUE(outcome.completed) << outcome.error;
    EXPECT_TRUE(run.logged("DemoApp: name \"ハナ\""));
    const auto presses = run.recorder.recordsOf("press");
    // The two presses find their targets in different ways: nameBox is a node's name, 戻る is the
    // title on a button.
    ASSERT_EQ(presses.size(), 2U);
    EXPECT_EQ(presses[1]["name"], "戻る");
    EXPECT_EQ(presses[1]["at"], nlohmann::json::array({320.0, 200.0}));
    // First scene, fade, second scene, fade, first scene again.
    EXPECT_EQ(run.scenes().size(), 5U) << "there, and faded back";
}

TEST_F(HeadlessDemoTest, TypingWithoutAnEditBoxFails) {
    // The first step succeeds, so the failure belongs to typing itself: no box was pressed
    // beforehand to start editing.
    const auto outcome = run.run("advance 0.1\ntype hello\n");
    EXPECT_FALSE(outcome.completed);
    EXPECT_NE(outcome.error.find("no edit box is being edited"), std::string::npos) << outcome.error;
}

TEST_F(HeadlessDemoTest, BackgroundStopsTheGameWhileTheWallClockRunsOn) {
    // The pinned start time, read in the +09:00 zone as seconds, so that the end of the run can be
    // compared with it directly.
    const int64_t start = *desktop::parseClock(*run.options.clock, 9 * 3600);
    const auto outcome = run.run(
        "advance 1\n"
        "background\n"
        "advance 10\n"
        "foreground\n"
        "advance 1\n"
        "clock +0\n");
    ASSERT_TRUE(outcome.completed) << outcome.error;
    const auto lifecycle = run.recorder.recordsOf("lifecycle");
    // At least two, since only the first pair, the one the script asks for, is checked.
    ASSERT_GE(lifecycle.size(), 2U);
    EXPECT_EQ(lifecycle[0]["event"], "background");
    EXPECT_EQ(lifecycle[1]["event"], "foreground");
    // Game time counts only the frames in the foreground; the wall clock counts all twelve seconds.
    const auto finished = run.recorder.recordsOf("finished");
    ASSERT_EQ(finished.size(), 1U);
    // One second before the background and one after it. The ten seconds between them must not
    // count.
    EXPECT_NEAR(finished[0]["t"].get<double>(), 2.0, 0.02);
    const auto clock = run.recorder.recordsOf("clock");
    ASSERT_EQ(clock.size(), 1U);
    // 1 + 10 + 1 = 12 seconds. The script's "clock +0" moves nothing and serves only to record the
    // current time.
    EXPECT_EQ(clock[0]["now"], start + 12);
}

TEST_F(HeadlessDemoTest, AFailingStepStopsTheRunWithItsLine) {
    const auto outcome = run.run(
        "advance 0.1\n"
        "press noSuchButton\n"
        "screenshot never.png\n");
    EXPECT_FALSE(outcome.completed);
    EXPECT_EQ(outcome.exitCode(), 1);
    EXPECT_NE(outcome.error.find("line 2 (press)"), std::string::npos) << outcome.error;
    // The screenshot comes after the failing step, so a file here would mean that the run had gone
    // on.
    EXPECT_FALSE(std::filesystem::exists(run.out.file("never.png")));
    const auto errors = run.recorder.recordsOf("error");
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_EQ(errors[0]["line"], 2);
}

TEST_F(HeadlessDemoTest, ClockStepsSetTheWallClockInLocalTime) {
    const auto outcome = run.run(
        "clock 2026-05-01T12:00:00\n"
        "date 2026-05-03\n"
        "clock +90\n"
        "utc-offset +00:00\n");
    ASSERT_TRUE(outcome.completed) << outcome.error;
    const auto clocks = run.recorder.recordsOf("clock");
    // Four steps but three records: the change of offset adds none. It also comes last, so the
    // times before it are read in the +09:00 zone.
    ASSERT_EQ(clocks.size(), 3U);
    const int64_t noonTokyo = *desktop::parseClock("2026-05-01T12:00:00", 9 * 3600);
    EXPECT_EQ(clocks[0]["now"], noonTokyo);
    EXPECT_EQ(clocks[1]["now"], noonTokyo + 2 * 86400) << "the date changes, the time of day stays";
    // The steps build on each other: the 90 seconds are added to the time that the date step left.
    EXPECT_EQ(clocks[2]["now"], noonTokyo + 2 * 86400 + 90);
}

TEST_F(HeadlessDemoTest, ClockStepsRefuseDaysTheMonthDoesNotHave) {
    const struct {
        const char* step;
        const char* error;
    } cases[] = {
        {"date 2026-02-30", "line 1 (date): \"2026-02-30\" is no date: 2026-02 has no day 30"},
        {"clock 2026-04-31T09:00:00", "line 1 (clock): \"2026-04-31T09:00:00\" is no time: 2026-04 has no day 31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        // A new run for each case, so that neither the failure nor the records of one case reach
        // the next.
        scenario::HeadlessRun fresh;
        fresh.options.demo = true;
        const auto outcome = fresh.run(std::string(c.step) + "\n");
        EXPECT_FALSE(outcome.completed);
        EXPECT_EQ(outcome.error, c.error);
        EXPECT_TRUE(fresh.recorder.recordsOf("clock").empty()) << "the clock stays where it was";
    }
}

// The wall clock a run starts with, as its first "clock +0" step records it.
int64_t startingClock(const std::vector<std::string>& args, const std::string& script = "") {
    scenario::HeadlessRun run;
    desktop::ParsedOptions parsed = desktop::parseRunnerOptions(args, true);
    EXPECT_TRUE(parsed.ok) << parsed.error;
    // The parsed options replace the run's options as a whole further down, so the folders that
    // the helper prepared have to be carried over first.
    parsed.options.contentRoot = run.options.contentRoot;
    parsed.options.dataDir = run.options.dataDir;
    parsed.options.outDir = run.options.outDir;
    parsed.options.withJvm = false;
    parsed.options.demo = true;
    // The defaults come after the arguments have been parsed. Without an offset among the
    // arguments, the session then runs in the +09:00 zone, as the callers expect.
    desktop::applyHeadlessDefaults(parsed.options);
    run.options = parsed.options;
    // The probing step goes last, behind the caller's script, which must therefore end with a line
    // break.
    const auto outcome = run.run(script + "clock +0\n");
    EXPECT_TRUE(outcome.completed) << outcome.error;
    const auto clocks = run.recorder.recordsOf("clock");
    // A clock step in the script leaves a record of its own, so the last record is the one that
    // counts. With no record the result is 0, which matches none of the expected times.
    return clocks.empty() ? 0 : clocks.back()["now"].get<int64_t>();
}

TEST(HeadlessClockTest, TheClockOptionIsLocalTimeInTheSessionsZoneInEitherOrder) {
    const int64_t noonTokyo = *desktop::parseClock("2026-05-01T12:00:00", 9 * 3600);
    // Noon at +05:30 is 06:30 UTC and noon at +09:00 is 03:00 UTC, so the two differ by 12,600
    // seconds and a mix-up of zones cannot go unnoticed.
    const int64_t noonIndia = *desktop::parseClock("2026-05-01T12:00:00", 5 * 3600 + 1800);
    EXPECT_EQ(startingClock({}, "clock 2026-05-01T12:00:00\n"), noonTokyo) << "the script step, headless zone";
    EXPECT_EQ(startingClock({"--clock", "2026-05-01T12:00:00"}), noonTokyo) << "the option, headless zone";
    EXPECT_EQ(startingClock({"--clock", "2026-05-01T12:00:00", "--utc-offset", "+05:30"}), noonIndia);
    // The offset stands before the clock here and after it in the line above. Both must agree, so
    // the clock text cannot be tied to a zone before all the arguments are known.
    EXPECT_EQ(startingClock({"--utc-offset", "+05:30", "--clock", "2026-05-01T12:00:00"}), noonIndia);
    EXPECT_EQ(startingClock({"--utc-offset", "+05:30"}, "clock 2026-05-01T12:00:00\n"), noonIndia);
    // Seconds since 1970 name one moment in every zone.
    EXPECT_EQ(startingClock({"--clock", "1777600000", "--utc-offset", "-05:00"}), 1777600000);
    EXPECT_EQ(startingClock({"--utc-offset", "-05:00"}, "clock 1777600000\n"), 1777600000);
}

TEST(HeadlessDataTest, AFreshDataFolderGoesAtTheEndUnlessKept) {
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "removed");
        scenario::HeadlessRun run;
        run.options.demo = true;
        // An empty data folder together with freshData makes the run create a folder of its own,
        // whose name is known only from the session record.
        run.options.dataDir.clear();
        run.options.freshData = true;
        run.options.keepData = keep;
        ASSERT_TRUE(run.run("advance 0.1\n").completed);
        const auto sessions = run.recorder.recordsOf("session");
        ASSERT_EQ(sessions.size(), 1U);
        const std::string folder = sessions[0]["data"].get<std::string>();
        EXPECT_NE(folder.find("raisegame-data-"), std::string::npos) << folder;
        EXPECT_EQ(std::filesystem::exists(folder), keep) << folder;
        std::error_code ec;
        // Clears away the folder that was kept. For one already gone this does nothing, and with
        // the error code passed in, a failure to delete does not throw.
        std::filesystem::remove_all(folder, ec);
    }
}

TEST(HeadlessLaunchTest, AMissingContentFolderDoesNotLaunch) {
    scenario::HeadlessRun run;
    run.options.contentRoot = "/nonexistent/content";
    const auto outcome = run.run("advance 1\n");
    EXPECT_FALSE(outcome.launched);
    // Exit code 2 stands for a run that never launched, apart from the 1 of a failing step and the
    // 0 of a completed script.
    EXPECT_EQ(outcome.exitCode(), 2);
    EXPECT_TRUE(run.logged("/nonexistent/content"));
}

}  // namespace
