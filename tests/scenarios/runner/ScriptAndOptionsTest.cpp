// Reading scripts and command lines: what is accepted, and the line-numbered reasons for
// what is not.
#include <gtest/gtest.h>

#include "desktop/core/script/Script.h"
#include "desktop/core/session/RunnerOptions.h"

namespace {

TEST(ScriptTest, StepsAreCheckedWhenTheScriptIsRead) {
    struct Case {
        const char* text;
        const char* error;  // "" when the script is fine
    };
    const Case cases[] = {
        {"# a comment\n\nadvance 2.5\ntap 320 568\nswipe 1 2 3 4\nswipe 1 2 3 4 0.5\n", ""},
        {"type 漢字 and spaces\nnote\nscreenshot a/b.png\nwait-scene MainGame 10\n", ""},
        {"advance\n", "line 1: \"advance\" takes 1 argument(s)"},
        {"# one\nfly 3\n", "line 2: unknown step \"fly\""},
        {"tap 320 high\n", "line 1: \"tap\" argument 2 must be a number, got \"high\""},
        {"swipe 1 2 3\n", "line 1: \"swipe\" takes 4 to 5 argument(s)"},
        {"background now\n", "line 1: \"background\" takes 0 argument(s)"},
        {"frames inf\n", "line 1: \"frames\" argument 1 must be a number, got \"inf\""},
        {"advance 1\ntap nan 3\n", "line 2: \"tap\" argument 1 must be a number, got \"nan\""},
        {"swipe 1 2 3 4 -infinity\n", "line 1: \"swipe\" argument 5 must be a number, got \"-infinity\""},
        // Past what a frame count, a point or a reward can hold.
        {"frames 1e300\n", "line 1: \"frames\" argument 1 must be a number, got \"1e300\""},
        {"reward -2e9\n", "line 1: \"reward\" argument 1 must be a number, got \"-2e9\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const desktop::ScriptParse parsed = desktop::parseScript(c.text);
        // An empty expected error stands for success, so this checks that the ok flag agrees with
        // the message, and the next line checks the message itself.
        EXPECT_EQ(parsed.ok, std::string(c.error).empty());
        EXPECT_EQ(parsed.error, c.error);
    }
    const desktop::ScriptParse typed = desktop::parseScript("\n  type  こんにちは 世界  \n");
    ASSERT_EQ(typed.script.steps.size(), 1U);
    EXPECT_EQ(typed.script.steps[0].line, 2);
    // "type" takes the rest of its line as a single argument: the spaces around the text are
    // dropped, the one between the two words stays.
    EXPECT_EQ(typed.script.steps[0].args, std::vector<std::string>{"こんにちは 世界"});
}

TEST(ScriptTest, AMissingScriptFileIsAnError) {
    const desktop::ScriptParse parsed = desktop::loadScript("/nonexistent/steps.txt");
    EXPECT_FALSE(parsed.ok);
    // Only the path has to appear in the message; the wording around it is free.
    EXPECT_NE(parsed.error.find("/nonexistent/steps.txt"), std::string::npos);
}

TEST(RunnerOptionsTest, OptionsAndTheirMistakes) {
    using Args = std::vector<std::string>;
    // The second argument selects the headless program's options. "RG_X=a=b" must split at its
    // first equals sign, giving the key RG_X and the value a=b.
    const auto good = desktop::parseRunnerOptions(
        {"--phone", "tablet", "--no-jvm", "--seed", "7", "--set", "RG_X=a=b", "--utc-offset", "+09:00", "--clock",
         "2026-01-02T03:04:05", "--script", "s.txt", "--out", "o"},
        true);
    ASSERT_TRUE(good.ok) << good.error;
    EXPECT_EQ(good.options.frameSize, engine::Size(768, 1024));
    EXPECT_FALSE(good.options.withJvm);
    EXPECT_EQ(good.options.seed, 7U);
    // An ASSERT, because the next line indexes the first setting and must not run on an empty
    // list.
    ASSERT_EQ(good.options.settings.size(), 1U);
    EXPECT_EQ(good.options.settings[0], std::make_pair(std::string("RG_X"), std::string("a=b")));
    EXPECT_EQ(good.options.clock, "2026-01-02T03:04:05") << "read by the session, in its zone";
    EXPECT_EQ(good.options.scriptPath, "s.txt");
    // One command line serves both programs: headless takes the window's options and ignores them.
    EXPECT_TRUE(desktop::parseRunnerOptions({"--mute", "--scale", "2", "--phone", "tablet"}, true).ok);

    // Each error is only a fragment that the message must contain. The flag matters as well as the
    // arguments: "--script" is accepted above with headless true, but is an unknown option here
    // with false.
    const struct {
        Args args;
        bool headless;
        const char* error;
    } bad[] = {
        {{"--frame", "640"}, true, "--frame needs WIDTHxHEIGHT"},
        {{"--phone", "watch"}, true, "unknown --phone"},
        {{"--seed"}, true, "needs a value"},
        {{"--set", "=x"}, true, "KEY=VALUE"},
        {{"--clock", "yesterday"}, true, "--clock \"yesterday\" is no time"},
        {{"--clock", "2026-02-30T00:00:00"}, true, "--clock \"2026-02-30T00:00:00\" is no time: 2026-02 has no day 30"},
        {{"--data", "d", "--fresh-data"}, true, "exclude each other"},
        {{"--keep-data"}, true, "give both"},
        {{"--demo", "--test-scene"}, true, "exclude each other"},
        {{"--script", "s.txt"}, false, "unknown option"},
        {{"--scale", "0"}, false, "--scale needs"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.error);
        const auto parsed = desktop::parseRunnerOptions(c.args, c.headless);
        EXPECT_FALSE(parsed.ok);
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    }
}

TEST(RunnerOptionsTest, ClockTextsAndOffsets) {
    EXPECT_EQ(desktop::parseClock("0", 0), 0);
    EXPECT_EQ(desktop::parseClock("1970-01-02T00:00:00", 0), 86400);
    // The offset is seconds ahead of UTC and is subtracted: midnight in a zone one hour ahead
    // comes an hour earlier in UTC, so 86400 - 3600 = 82800.
    EXPECT_EQ(desktop::parseClock("1970-01-02", 3600), 86400 - 3600);
    // A leap day at noon: midnight UTC of that day is 1709164800, and twelve hours add 43200.
    EXPECT_EQ(desktop::parseClock("2024-02-29T12:00:00", 0), 1709208000);
    EXPECT_FALSE(desktop::parseClock("2024-13-01T00:00:00", 0));
    // Days a month does not have are refused rather than rolled over into the next month.
    const struct {
        const char* text;
        // Whether the calendar has that day: 2000 is a leap year because 400 divides it, 2100 is
        // not because only 100 does.
        bool exists;
    } days[] = {
        {"2024-02-29", true},  {"2000-02-29", true},           {"2026-12-31T23:59:59", true},
        {"2026-02-29", false}, {"2100-02-29T00:00:00", false}, {"2026-02-30T00:00:00", false},
        {"2026-04-31", false}, {"2026-01-32T00:00:00", false}, {"2026-01-00", false},
    };
    for (const auto& day : days) {
        SCOPED_TRACE(day.text);
        const desktop::ClockReading read = desktop::readClock(day.text, 0);
        EXPECT_EQ(read.seconds.has_value(), day.exists);
        // Ties the refusal to its reason: a missing day must be reported as such, and a day that
        // exists must not be.
        EXPECT_EQ(read.fault.find("has no day") != std::string::npos, !day.exists) << read.fault;
    }
    // The sign covers the minutes too: -(18000 + 1800) = -19800, not -18000 + 1800.
    EXPECT_EQ(desktop::parseUtcOffset("-05:30"), -(5 * 3600 + 30 * 60));
    // A plain number is taken as seconds; 32400 is nine hours. The short form "+9" below is
    // refused.
    EXPECT_EQ(desktop::parseUtcOffset("32400"), 32400);
    EXPECT_FALSE(desktop::parseUtcOffset("+9"));
}

}  // namespace
