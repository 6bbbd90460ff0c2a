/*
 * Sets up the engine's process-wide state for one run, launches the app and drives it frame by
 * frame. launch() comes first, since runFrame does nothing before it; each frame then moves the
 * Director, the pinned wall clock and the video, stamps the recorder and notes a change of scene.
 * The destructor resets the shared engine and host state and removes the fresh data folder, so
 * sessions in one process have to follow one another, not overlap.
 */
#include "desktop/core/session/HostSession.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "Host/NativeEntries.h"
#include "desktop/core/record/AudioTap.h"
#include "desktop/core/record/ClassName.h"
#include "desktop/core/record/EventRecorder.h"
#include "desktop/core/session/LocalClock.h"
#include "desktop/core/session/StopSignals.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/ContentFaults.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Seams.h"
#include "engine/base/Settings.h"
#include "engine/base/UserDefault.h"
#include "engine/events/NotificationCenter.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "host/calls/HostCallLog.h"
#include "host/nend/NendAdModule.h"
#include "host/push/GrowthPush.h"
#include "host/video/AMoAdPlugin.h"
#ifdef RG_DESKTOP_WITH_JVM
#include "host/jvm/EmbeddedJvm.h"
#endif

namespace desktop {
namespace fs = std::filesystem;

namespace {
constexpr const char* kViewName = "Raise Game";

// mkdtemp fills in the X's within the string itself and makes the folder, so pattern then holds
// the real path. "" means failure.
std::string makeFreshDataDir() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "raisegame-data-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return "";
    return pattern;
}

// With five children and named = 3 the result reads "A, B, C, +2".
std::string layerClasses(engine::Scene* scene, std::size_t named) {
    const auto& children = scene->getChildren();
    std::string out;
    for (std::size_t i = 0; i < children.size() && i < named; ++i) {
        if (!out.empty()) out += ", ";
        out += classNameOf(*children[i]);
    }
    if (children.size() > named) out += ", +" + std::to_string(children.size() - named);
    return out;
}
}  // namespace

// A transition is described as its own class, an arrow and the incoming scene with its layers; no
// scene gives "".
std::string describeScene(engine::Scene* scene, std::size_t named) {
    if (!scene) return "";
    if (auto* fade = dynamic_cast<engine::TransitionScene*>(scene)) {
        engine::Scene* in = fade->getInScene();
        return classNameOf(*scene) + " -> " + (in ? describeScene(in, named) : std::string("?"));
    }
    const std::string layers = layerClasses(scene, named);
    return classNameOf(*scene) + (layers.empty() ? "" : "[" + layers + "]");
}

// video_ reads options_, not the moved-from parameter. Members are initialised in declaration
// order, so options_ has to be declared before video_.
HostSession::HostSession(RunnerOptions options, EventRecorder* recorder,
                         std::unique_ptr<engine::AudioBackend> soundDevice)
    : options_(std::move(options)),
      recorder_(recorder),
      soundDevice_(std::move(soundDevice)),
      video_(options_.videoOutcome, options_.videoSeconds) {}

// end() comes first because it still uses the Director and the recorder, which therefore has to
// outlive the session. The audio engine is reset while this object is alive, since its backend
// holds a callback that captures this. The data folder goes last, after the stored values are
// closed.
HostSession::~HostSession() {
    end();
    engine::Director::reset();
    app_.reset();
    engine::SimpleAudioEngine::reset();
    engine::UserDefault::getInstance()->close();
    engine::SpriteFrameCache::reset();
    engine::TextureCache::reset();
    engine::ContentFaults::reset();
    host::AMoAdPlugin::reset();
    host::GrowthPush::reset();
    host::NendAdModule::reset();
    engine::WallClock::reset();
    engine::LocalTime::reset();
    engine::Random::reset();
    engine::Settings::resetAll();
    removeFreshData();
}

// freshDataDir_ is set only for a folder the session made itself, so one given through dataDir is
// not deleted.
void HostSession::removeFreshData() {
    if (freshDataDir_.empty()) return;
    if (options_.keepData) {
        engine::log("desktop: the fresh data folder \"%s\" is kept", freshDataDir_.c_str());
        return;
    }
    std::error_code ec;
    fs::remove_all(freshDataDir_, ec);
    if (ec)
        engine::log("desktop: cannot remove the fresh data folder \"%s\": %s", freshDataDir_.c_str(),
                    ec.message().c_str());
}

bool HostSession::prepareProcess() {
    for (const auto& [key, value] : options_.settings) engine::Settings::set(key, value);
    if (!options_.contentRoot.empty()) engine::FileUtils::setContentRoot(options_.contentRoot);
    std::error_code ec;
    if (!fs::is_directory(engine::FileUtils::contentRoot(), ec)) {
        engine::log("desktop: the content folder \"%s\" does not exist", engine::FileUtils::contentRoot().c_str());
        return false;
    }

    std::string data = options_.dataDir;
    if (options_.freshData) {
        data = makeFreshDataDir();
        if (data.empty()) {
            engine::log("desktop: cannot make a fresh data folder");
            return false;
        }
        // Noted at once, so the destructor removes the folder even if a later step of the launch
        // fails.
        freshDataDir_ = data;
    }
    // Has to be set before getWritablePath() is asked just below. A fresh folder takes the place
    // of a given dataDir.
    if (!data.empty()) engine::Settings::set("RG_DATA_DIR", data);
    dataDir_ = engine::FileUtils::getWritablePath();
    if (dataDir_.empty()) return false;

    if (options_.seed) engine::Random::seed(*options_.seed);
    if (options_.utcOffsetSeconds) engine::LocalTime::setUtcOffset(*options_.utcOffsetSeconds);
    if (options_.clock) {
        // After the zone: a local time is the session's, as the script's clock step reads it.
        const ClockReading pinned = readLocalClock(*options_.clock);
        if (!pinned.seconds) {
            engine::log("desktop: --clock \"%s\" is no time: %s", options_.clock->c_str(), pinned.fault.c_str());
            return false;
        }
        engine::WallClock::set(*pinned.seconds);
    }

    // The tap takes over the sound device, which leaves soundDevice_ empty.
    engine::SimpleAudioEngine::getInstance()->setBackend(
        std::make_unique<AudioTap>(std::move(soundDevice_), [this](const engine::AudioCall& call) {
            if (recorder_)
                recorder_->record("audio", {{"op", engine::audioOpName(call.op)}, {"call", call.toString()}});
        }));

    if (options_.withJvm) {
#ifdef RG_DESKTOP_WITH_JVM
        // The recorder prints host calls (those of the module stand-ins too), not the Java classes.
        jvmRunning_ = host::EmbeddedJvm::start(host::JvmOptions{});
        // A JVM that does not start is no reason to stop the launch; jvmRunning_ stays false and
        // the script's "reward" step fails on it.
        if (jvmRunning_) {
            Host::registerNativeEntries();  // the offer wall's reward entry, as the phone's library load does
        } else {
            engine::log("desktop: the embedded JVM did not start; host calls do nothing");
        }
#else
        engine::log("desktop: built without a JDK; host calls do nothing");
#endif
    }
    host::AMoAdPlugin::setAutoAnswer(true);
    return true;
}

bool HostSession::launch() {
    if (launched_) return true;
    if (!prepareProcess()) return false;
    // The host's order: the application object (the init hook), the view at the phone's
    // frame size (the surface the phone gives), then the launch.
    app_ = makeHostedApp(options_);
    if (recorder_) {
        recorder_->record("session", {{"content", engine::FileUtils::contentRoot()},
                                      {"data", dataDir_},
                                      {"frameSize", {options_.frameSize.width, options_.frameSize.height}},
                                      {"jvm", jvmRunning_},
                                      {"app", app_->kind()}});
    }
    engine::Director::getInstance()->setOpenGLView(engine::GLView::createWithRect(
        kViewName, engine::Rect(0.0f, 0.0f, options_.frameSize.width, options_.frameSize.height)));
    // Set before the app's own launch, so end() still closes the Director when the app refuses.
    launched_ = true;
    if (!app_->launch()) {
        engine::log("desktop: the application refused to launch");
        return false;
    }
    stampRecorder();
    return true;
}

double HostSession::frameInterval() const { return engine::Director::getInstance()->getAnimationInterval(); }

// Does nothing before the launch, after the end or after a stop signal. A dt of 0 or less means
// one frame interval.
void HostSession::runFrame(float dt) {
    if (!launched_ || ended_ || stopSignal() != 0) return;
    if (dt <= 0.0f) dt = static_cast<float>(frameInterval());
    engine::Director::getInstance()->mainLoop(dt);
    // A pinned wall clock moves with the frames (also while the loop is stopped), in whole seconds.
    if (engine::WallClock::isFixed()) {
        // With dt = 0.4 the carry goes 0.4, 0.8, 1.2: the third frame moves the clock by 1 and
        // leaves 0.2, so fractions are not lost. This comes after mainLoop, so a frame sees the
        // time before its own dt is added.
        wallClockCarry_ += static_cast<double>(dt);
        const auto whole = static_cast<int64_t>(wallClockCarry_);
        if (whole > 0) {
            engine::WallClock::advance(whole);
            wallClockCarry_ -= static_cast<double>(whole);
        }
    }
    // A phone pauses a playing video with the app, so none ends while the game is away.
    if (!inBackground_) video_.tick(static_cast<double>(dt));
    // The stamp comes before the scene check, so a "scene" record carries this frame's count and
    // time.
    stampRecorder();
    noteSceneChange();
}

void HostSession::advance(double seconds) {
    const double step = frameInterval();
    // Rounds to the nearest frame: at 1/60 s, 0.25 s is 15 frames, 0.01 s is one and 0.005 s is
    // none.
    const auto frames = std::lround(seconds / step);
    for (long i = 0; i < frames && !ended(); ++i) runFrame(static_cast<float>(step));
}

// Frames may still be run in the background: runFrame goes on calling the Director and moving a
// pinned clock, and holds back only the video.
void HostSession::enterBackground() {
    if (!launched_ || inBackground_ || ended_) return;
    inBackground_ = true;
    if (recorder_) recorder_->record("lifecycle", {{"event", "background"}});
    app_->enterBackground();
}

void HostSession::enterForeground() {
    if (!launched_ || !inBackground_ || ended_) return;
    inBackground_ = false;
    if (recorder_) recorder_->record("lifecycle", {{"event", "foreground"}});
    app_->enterForeground();
}

// True after end(), after a stop signal, or once the launched view has been asked to end.
bool HostSession::ended() const {
    if (ended_ || stopSignal() != 0) return true;
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    return launched_ && view && view->isEndRequested();
}

void HostSession::end() {
    // Tests ended_ and not ended(), so a run stopped by a signal or by the view still gets its
    // "end" record and a closed Director. A second call does nothing.
    if (!launched_ || ended_) return;
    ended_ = true;
    if (recorder_) recorder_->record("lifecycle", {{"event", "end"}});
    engine::Director::getInstance()->end();
}

engine::Scene* HostSession::runningScene() const { return engine::Director::getInstance()->getRunningScene(); }

void HostSession::stampRecorder() {
    if (!recorder_) return;
    const engine::Director* director = engine::Director::getInstance();
    recorder_->setClock(director->getTotalFrames(), director->getElapsedTime());
}

void HostSession::noteSceneChange() {
    engine::Scene* scene = runningScene();
    // Compares the scene object, so a transition and the scene it leads to get a record each,
    // while new children in the same scene get none.
    if (scene == lastScene_.get()) return;
    lastScene_.reset(scene);
    if (recorder_ && scene) recorder_->record("scene", {{"scene", describeScene(scene)}});
}

}  // namespace desktop
