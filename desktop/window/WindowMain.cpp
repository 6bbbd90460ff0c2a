// raisegame: plays the game in a window, with sound, as the phone's host activity would.
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/core/audio/SdlMixerBackend.h"
#include "desktop/core/record/EventRecorder.h"
#include "desktop/core/render/SceneRenderer.h"
#include "desktop/core/session/HostSession.h"
#include "desktop/core/session/StopSignals.h"
#include "desktop/window/GameWindow.h"

namespace {
// The result is the process exit code: 3 when no window opens, 2 when the record file cannot be
// opened, 1 when the game does not launch, 0 after a run. Returning instead of exiting lets the
// locals be destroyed before main deals with a stop signal.
int play(const desktop::RunnerOptions& options) {
    const int frameWidth = static_cast<int>(options.frameSize.width);
    const int frameHeight = static_cast<int>(options.frameSize.height);

    desktop::GameWindow window;
    std::string error;
    if (!window.open("Raise Game", frameWidth, frameHeight, options.windowScale, error)) {
        std::fprintf(stderr,
                     "raisegame: no display to open a window on (%s); run headless instead, for example:\n"
                     "  raisegame-headless --fresh-data --script desktop/scripts/startup.txt --out out/startup\n",
                     error.c_str());
        return 3;
    }

    desktop::EventRecorder recorder;
    recorder.echo(true);
    // An empty path opens no file, and the recorder is attached all the same. A failed open
    // returns before attach, so no detach is owed.
    if (!options.recordPath.empty() && !recorder.openFile(options.recordPath)) return 2;
    recorder.attach();
    int code = 0;
    {
        // The inner block ends the session first and the renderer after it, while the window and
        // the recorder they were used with still exist; only then is the recorder detached.
        desktop::SceneRenderer renderer;
        std::unique_ptr<engine::AudioBackend> sound;
        // When muted, the session is handed a null backend.
        if (!options.mute) sound = std::make_unique<desktop::SdlMixerBackend>();
        desktop::HostSession session(options, &recorder, std::move(sound));
        if (session.launch()) {
            window.run(session, renderer);
        } else {
            std::fprintf(stderr, "raisegame: the game did not launch\n");
            code = 1;
        }
    }
    recorder.detach();
    return code;
}
}  // namespace

int main(int argc, char** argv) {
    // Before the window: SDL takes SIGINT and SIGTERM only while nobody else has.
    desktop::catchStopSignals();
    const std::vector<std::string> args(argv + 1, argv + argc);
    desktop::ParsedOptions parsed = desktop::parseRunnerOptions(args, false);
    if (parsed.helpAsked || !parsed.ok) {
        if (!parsed.ok) std::fprintf(stderr, "raisegame: %s\n", parsed.error.c_str());
        // Asked-for help goes to stdout with code 0. Bad options print the error and the usage to
        // stderr with code 2, even if help was asked for as well.
        std::fputs(desktop::runnerUsage("raisegame", false).c_str(), parsed.ok ? stdout : stderr);
        return parsed.ok ? 0 : 2;
    }
    const int code = play(parsed.options);
    if (const int signal = desktop::stopSignal())
        std::fprintf(stderr, "raisegame: stopped by %s\n", desktop::stopSignalName(signal));
    // The window and the session are gone (the fresh data folder too): end as the signal asked.
    desktop::endByStopSignal();
    return code;
}
