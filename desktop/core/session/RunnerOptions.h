#pragma once
// The runner's options, shared by the window and the headless program (see docs/desktop-runner.md).
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Types.h"

namespace desktop {

struct RunnerOptions {
    // --- the game's surroundings ---
    std::string contentRoot;                                    // --content DIR (empty: the setting RG_CONTENT_ROOT)
    std::string dataDir;                                        // --data DIR (empty: the per-user data folder)
    bool freshData = false;                                     // --fresh-data: a new empty data folder for this run
    bool keepData = false;                                      // --keep-data: the fresh folder stays after the run
    std::vector<std::pair<std::string, std::string>> settings;  // --set KEY=VALUE
    std::optional<uint64_t> seed;                               // --seed N
    // --clock EPOCH|YYYY-MM-DDTHH:MM:SS: pins the wall clock; frames move it on. The session
    // reads it once the time zone is set, so a local time means the session's zone.
    std::optional<std::string> clock;
    std::optional<int> utcOffsetSeconds;      // --utc-offset +HH:MM
    engine::Size frameSize{640.0f, 1136.0f};  // --frame WxH or --phone NAME
    bool withJvm = true;                      // --no-jvm: every host call does nothing
    bool demo = false;                        // --demo: the runner's own demo scene instead of the game
    bool testScene = false;                   // --test-scene: the game starts on its developer test scene
    // The pretend video of the rewarded-video stand-in: "watched", "lp-fails" or "fails".
    std::string videoOutcome = "watched";  // --video
    double videoSeconds = 1.5;             // --video-seconds

    // --- what is written ---
    std::string recordPath;  // --record FILE: JSON Lines
    bool verbose = false;    // --verbose: log lines and host calls also on the terminal

    // --- headless ---
    std::string scriptPath;    // --script FILE
    std::string outDir = ".";  // --out DIR: where relative screenshot paths go

    // --- window ---
    float windowScale = 0.0f;  // --scale F (0: fit the screen)
    bool mute = false;         // --mute
};

struct ParsedOptions {
    RunnerOptions options;
    bool ok = true;
    bool helpAsked = false;
    std::string error;
};

// Parses argv (without the program name). `headless` allows --script and --out.
ParsedOptions parseRunnerOptions(const std::vector<std::string>& args, bool headless);
std::string runnerUsage(const std::string& program, bool headless);

// A clock text read: the moment, or why the text names none.
struct ClockReading {
    std::optional<int64_t> seconds;
    std::string fault;
};
// "2024-05-01T09:30:00" or "2024-05-01" (midnight), local time at the given UTC offset, or whole
// seconds since the epoch. A day the month does not have (2026-02-30) is refused.
ClockReading readClock(const std::string& text, int utcOffsetSeconds);
std::optional<int64_t> parseClock(const std::string& text, int utcOffsetSeconds);
// "+09:00", "-05:30" or whole seconds east of UTC.
std::optional<int> parseUtcOffset(const std::string& text);

}  // namespace desktop
