// raisegame-headless: runs the game without a window from a script of steps and writes what
// happened as JSON Lines, with screenshots rendered in software.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "desktop/core/HeadlessRun.h"
#include "desktop/core/record/EventRecorder.h"
#include "desktop/core/session/StopSignals.h"

int main(int argc, char** argv) {
    desktop::catchStopSignals();
    const std::vector<std::string> args(argv + 1, argv + argc);
    desktop::ParsedOptions parsed = desktop::parseRunnerOptions(args, true);
    if (parsed.helpAsked || !parsed.ok) {
        if (!parsed.ok) std::fprintf(stderr, "raisegame-headless: %s\n", parsed.error.c_str());
        std::fputs(desktop::runnerUsage("raisegame-headless", true).c_str(), parsed.ok ? stdout : stderr);
        return parsed.ok ? 0 : 2;
    }
    desktop::RunnerOptions& options = parsed.options;
    desktop::applyHeadlessDefaults(options);

    desktop::Script script = desktop::defaultHeadlessScript();
    if (!options.scriptPath.empty()) {
        desktop::ScriptParse loaded = desktop::loadScript(options.scriptPath);
        if (!loaded.ok) {
            std::fprintf(stderr, "raisegame-headless: %s: %s\n", options.scriptPath.c_str(), loaded.error.c_str());
            return 2;
        }
        script = std::move(loaded.script);
    }

    std::error_code ec;
    std::filesystem::create_directories(options.outDir, ec);
    desktop::EventRecorder recorder;
    recorder.echo(options.verbose);
    if (!recorder.openFile(options.recordPath)) return 2;
    const desktop::HeadlessOutcome outcome = desktop::runHeadless(options, script, recorder);
    if (!outcome.completed) std::fprintf(stderr, "raisegame-headless: %s\n", outcome.error.c_str());
    std::printf("raisegame-headless: %s after %llu frames; record: %s\n", outcome.completed ? "done" : "stopped",
                static_cast<unsigned long long>(outcome.frames), options.recordPath.c_str());
    // Everything is taken down by now (the fresh data folder too): end as the signal asked.
    desktop::endByStopSignal();
    return outcome.exitCode();
}
