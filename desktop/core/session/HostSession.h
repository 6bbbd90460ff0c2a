#pragma once
// The runner as the phone's host activity: it prepares the process (content, data folder,
// settings, seeds and clocks, sound, the embedded JVM and the module stand-ins), creates the
// view at the phone's frame size, launches the application and sends it background and
// foreground; then it runs frames. Used alike by the window, the headless program and tests.
#include <memory>
#include <string>

#include "desktop/core/session/HostedApp.h"
#include "desktop/core/session/PretendVideo.h"
#include "desktop/core/session/RunnerOptions.h"
#include "engine/audio/AudioBackend.h"
#include "engine/base/Ref.h"

namespace engine {
class Scene;
}

namespace desktop {

class EventRecorder;

class HostSession {
public:
    // `recorder` may be null; `soundDevice` null means silence.
    HostSession(RunnerOptions options, EventRecorder* recorder, std::unique_ptr<engine::AudioBackend> soundDevice);
    // Ends the application and puts the engine's singletons and seams back as they were; a
    // fresh data folder is removed.
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // Prepares the process and launches the application; false (logged) when it could not.
    bool launch();

    // One frame of `dt` seconds (the animation interval when 0 or less).
    void runFrame(float dt = 0.0f);
    // Frames of the animation interval until `seconds` have passed; the frame count is rounded.
    void advance(double seconds);
    double frameInterval() const;

    // The host activity going to the background and coming back.
    void enterBackground();
    void enterForeground();
    bool inBackground() const { return inBackground_; }

    // The application asked to quit, the window was closed, or a stop signal came (StopSignals.h).
    bool ended() const;
    void end();

    const RunnerOptions& options() const { return options_; }
    // The data folder in use (ends with '/').
    const std::string& dataDir() const { return dataDir_; }
    bool jvmRunning() const { return jvmRunning_; }
    engine::Scene* runningScene() const;
    EventRecorder* recorder() const { return recorder_; }

private:
    bool prepareProcess();
    // A --fresh-data folder goes at the end (unless --keep-data).
    void removeFreshData();
    void stampRecorder();
    void noteSceneChange();

    RunnerOptions options_;
    EventRecorder* recorder_;
    std::unique_ptr<engine::AudioBackend> soundDevice_;
    std::unique_ptr<HostedApp> app_;
    PretendVideo video_;
    std::string dataDir_;
    std::string freshDataDir_;  // made for this run
    engine::WeakRef<engine::Scene> lastScene_;
    double wallClockCarry_ = 0.0;
    bool launched_ = false;
    bool inBackground_ = false;
    bool jvmRunning_ = false;
    bool ended_ = false;
};

// The scene's class and its children's (the first `named` of them), the way records name a
// scene: "engine::Scene[SplashScene]".
std::string describeScene(engine::Scene* scene, std::size_t named = 3);

}  // namespace desktop
