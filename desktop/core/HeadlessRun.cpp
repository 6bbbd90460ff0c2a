/*
 * Carries a scripted run from launch to final record and condenses it into a HeadlessOutcome. The
 * recorder is attached before the session exists and detached after it is gone, so it covers
 * launch and shutdown alike. A failed launch, a failed step and a stop signal all end in the same
 * closing record.
 */
#include "desktop/core/HeadlessRun.h"

#include <filesystem>

#include "desktop/core/record/EventRecorder.h"
#include "desktop/core/render/SceneRenderer.h"
#include "desktop/core/script/ScriptRunner.h"
#include "desktop/core/session/HostSession.h"
#include "desktop/core/session/StopSignals.h"
#include "engine/scene/Director.h"

namespace desktop {

Script defaultHeadlessScript() {
    return parseScript(
               "note the start-up road\n"
               "advance 6\n"
               "snapshot nodes\n"
               "screenshot startup.png\n")
        .script;
}

void applyHeadlessDefaults(RunnerOptions& options) {
    if (!options.utcOffsetSeconds) options.utcOffsetSeconds = 9 * 3600;
    if (!options.clock) options.clock = "2026-04-01T09:00:00";
    if (!options.seed) options.seed = 1;
    // With outDir "out" this gives "out/record.jsonl", so outDir has to be settled before this
    // call.
    if (options.recordPath.empty())
        options.recordPath = (std::filesystem::path(options.outDir) / "record.jsonl").string();
}

HeadlessOutcome runHeadless(const RunnerOptions& options, const Script& script, EventRecorder& recorder) {
    HeadlessOutcome outcome;
    std::error_code ec;
    // The error_code overload reports failure without throwing, so the run goes on to the launch
    // either way.
    std::filesystem::create_directories(options.outDir, ec);
    recorder.attach();
    {
        // The renderer comes first so that labels measure their text for real from the launch on.
        SceneRenderer renderer;
        // Declared after the renderer and therefore destroyed before it, so the renderer outlives
        // the session.
        HostSession session(options, &recorder, nullptr);
        outcome.launched = session.launch();
        if (outcome.launched) {
            ScriptRunner runner(session, renderer, &recorder, options.outDir);
            outcome.completed = runner.run(script);
            outcome.error = runner.error();
            // Checked after the runner's own result so that a signal overrides it: completed turns
            // false and, as the launch succeeded, exitCode() gives 1.
            if (const int signal = stopSignal()) {
                outcome.completed = false;
                outcome.error = std::string("stopped by ") + stopSignalName(signal);
                recorder.record("error", {{"message", outcome.error}});
            }
            // Read while the session is still alive; after a failed launch the count stays 0.
            outcome.frames = engine::Director::getInstance()->getTotalFrames();
        } else {
            outcome.error = "the session did not launch";
            recorder.record("error", {{"message", outcome.error}});
        }
    }
    // After the session has ended the game (its "end" record comes first).
    recorder.record("finished", {{"completed", outcome.completed}, {"frames", outcome.frames}});
    recorder.detach();
    return outcome;
}

}  // namespace desktop
