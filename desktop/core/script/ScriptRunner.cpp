/*
 * Carries out parsed steps by looking each name up in a table of member functions. Input steps
 * queue touches with the Director and then run session frames so the game can take them; clock
 * steps change the engine's WallClock or LocalTime; others act on the session, the renderer or the
 * stored values. A handler returns true to go on, or fail(), which keeps the message for error()
 * and records it. Handlers index step.args relying on the parser's count check, so steps have to
 * come from a parse that succeeded. The recorder may be null, and records are then skipped.
 */
#include "desktop/core/script/ScriptRunner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>

#include "desktop/core/record/ClassName.h"
#include "desktop/core/record/EventRecorder.h"
#include "desktop/core/record/Snapshots.h"
#include "desktop/core/render/SceneRenderer.h"
#include "desktop/core/script/NodeFinder.h"
#include "desktop/core/session/HostSession.h"
#include "desktop/core/session/Keyboard.h"
#include "desktop/core/session/LocalClock.h"
#include "engine/base/Log.h"
#include "engine/base/Seams.h"
#include "engine/base/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "host/push/GrowthPush.h"
#ifdef RG_DESKTOP_WITH_JVM
#include "host/jvm/JavaHostControl.h"
#endif

namespace desktop {
namespace fs = std::filesystem;

namespace {
// Touches share this one id, so a script has a single finger.
constexpr int kFinger = 0;

// The class of the first node of the tree (the root first, then each subtree in child order)
// whose class name holds one of the names; "" when none does.
std::string firstClassNamed(const engine::Node& root, const std::vector<std::string>& names) {
    std::string mine = classNameOf(root);
    // Part of the class name is enough: "Home" matches "HomeLayer". Empty names are skipped
    // because find("") succeeds on any string.
    for (const std::string& name : names)
        if (!name.empty() && mine.find(name) != std::string::npos) return mine;
    for (const engine::Node* child : root.getChildren()) {
        std::string inner = firstClassNamed(*child, names);
        if (!inner.empty()) return inner;
    }
    return "";
}

void queueTouch(engine::TouchPhase phase, float x, float y) {
    engine::Director::getInstance()->queueTouch(phase, kFinger, engine::Vec2(x, y));
}
}  // namespace

// The session, renderer and recorder are borrowed and have to outlive the runner.
ScriptRunner::ScriptRunner(HostSession& session, SceneRenderer& renderer, EventRecorder* recorder, std::string outDir)
    : session_(session), renderer_(renderer), recorder_(recorder), outDir_(std::move(outDir)) {}

const std::map<std::string, ScriptRunner::Handler>& ScriptRunner::handlers() {
    static const std::map<std::string, Handler> table = {
        {"advance", &ScriptRunner::advance},
        {"frames", &ScriptRunner::frames},
        {"tap", &ScriptRunner::tap},
        {"swipe", &ScriptRunner::swipe},
        {"touch", &ScriptRunner::touch},
        {"press", &ScriptRunner::press},
        {"clock", &ScriptRunner::clock},
        {"date", &ScriptRunner::date},
        {"utc-offset", &ScriptRunner::utcOffset},
        {"background", &ScriptRunner::background},
        {"foreground", &ScriptRunner::foreground},
        {"type", &ScriptRunner::type},
        {"key", &ScriptRunner::key},
        {"screenshot", &ScriptRunner::screenshot},
        {"snapshot", &ScriptRunner::snapshot},
        {"note", &ScriptRunner::note},
        {"push", &ScriptRunner::push},
        {"reward", &ScriptRunner::reward},
        {"wait-scene", &ScriptRunner::waitScene},
        {"end", &ScriptRunner::end},
        {"store", &ScriptRunner::store},
    };
    return table;
}

// Ending early counts as success: once the session has ended, the remaining steps are skipped and
// the result is true. false means a step failed and error() says why.
bool ScriptRunner::run(const Script& script) {
    for (const ScriptStep& step : script.steps) {
        if (ended()) break;
        if (!runStep(step)) return false;
    }
    return true;
}

bool ScriptRunner::runStep(const ScriptStep& step) {
    // Recorded before it runs, so a failing step stands in the log ahead of its "error" record.
    if (recorder_) recorder_->record("step", {{"line", step.line}, {"op", step.op}, {"args", step.args}});
    const auto it = handlers().find(step.op);
    if (it == handlers().end()) return fail(step, "unknown step");
    return (this->*(it->second))(step);
}

bool ScriptRunner::ended() const { return session_.ended(); }

bool ScriptRunner::fail(const ScriptStep& step, const std::string& why) {
    error_ = "line " + std::to_string(step.line) + " (" + step.op + "): " + why;
    if (recorder_) recorder_->record("error", {{"line", step.line}, {"message", error_}});
    return false;
}

// Down and up go into separate frames, so the game runs one frame with the finger down before it
// lifts. A tap thus costs two frames of game time.
void ScriptRunner::tapAt(float x, float y) {
    queueTouch(engine::TouchPhase::BEGAN, x, y);
    session_.runFrame();
    queueTouch(engine::TouchPhase::ENDED, x, y);
    session_.runFrame();
}

bool ScriptRunner::advance(const ScriptStep& step) {
    // The parser lets negative numbers through, so the sign is checked here.
    if (step.number(0) < 0) return fail(step, "time cannot go back");
    session_.advance(step.number(0));
    return true;
}

bool ScriptRunner::frames(const ScriptStep& step) {
    const double n = step.number(0);
    // Fractions pass the parser too, so "frames 2.5" is refused here. In the loop, ended() is
    // asked before each frame because the game may end the session midway; the step still succeeds
    // and run() then stops.
    if (n < 0 || n != std::floor(n)) return fail(step, "needs a whole number of frames");
    for (long i = 0; i < static_cast<long>(n) && !ended(); ++i) session_.runFrame();
    return true;
}

bool ScriptRunner::tap(const ScriptStep& step) {
    tapAt(static_cast<float>(step.number(0)), static_cast<float>(step.number(1)));
    return true;
}

bool ScriptRunner::swipe(const ScriptStep& step) {
    const auto x0 = static_cast<float>(step.number(0)), y0 = static_cast<float>(step.number(1));
    const auto x1 = static_cast<float>(step.number(2)), y1 = static_cast<float>(step.number(3));
    const double seconds = step.args.size() > 4 ? step.number(4) : 0.25;
    // At least one move is made, even for a time of 0. With a frame interval of 1/60 s the default
    // 0.25 s gives 15 moves; the down and up frames make it 17 frames in all.
    const long moves = std::max(1L, std::lround(seconds / session_.frameInterval()));
    queueTouch(engine::TouchPhase::BEGAN, x0, y0);
    session_.runFrame();
    for (long i = 1; i <= moves; ++i) {
        // f ends at exactly 1, so the last move lies on the point where the finger then lifts.
        // From x 100 to 400 in 15 moves, each move is 20 points.
        const float f = static_cast<float>(i) / static_cast<float>(moves);
        queueTouch(engine::TouchPhase::MOVED, x0 + (x1 - x0) * f, y0 + (y1 - y0) * f);
        session_.runFrame();
    }
    queueTouch(engine::TouchPhase::ENDED, x1, y1);
    session_.runFrame();
    return true;
}

// Sends one phase and runs one frame, so a script can hold the finger down while other steps run,
// such as an "advance" between "down" and "up".
bool ScriptRunner::touch(const ScriptStep& step) {
    static const std::map<std::string, engine::TouchPhase> phases = {{"down", engine::TouchPhase::BEGAN},
                                                                     {"move", engine::TouchPhase::MOVED},
                                                                     {"up", engine::TouchPhase::ENDED},
                                                                     {"cancel", engine::TouchPhase::CANCELLED}};
    const auto phase = phases.find(step.args[0]);
    if (phase == phases.end()) return fail(step, "the phase is down, move, up or cancel");
    queueTouch(phase->second, static_cast<float>(step.number(1)), static_cast<float>(step.number(2)));
    session_.runFrame();
    return true;
}

bool ScriptRunner::press(const ScriptStep& step) {
    // The lookup happens once, with no waiting, so a node that appears later needs an "advance" or
    // "wait-scene" step before this one.
    const PressTarget target = findPressTarget(session_.runningScene(), step.args[0], shownDesignArea());
    if (!target.node && !target.refusal.empty())
        return fail(step, "\"" + step.args[0] + "\" cannot be tapped: it is " + target.refusal);
    if (!target.node)
        return fail(step, "nothing visible named or titled \"" + step.args[0] + "\" in the running scene");
    if (recorder_) recorder_->record("press", {{"name", step.args[0]}, {"at", {target.at.x, target.at.y}}});
    // The node itself is not called: its centre is tapped through the Director's touch queue, just
    // as the "tap" step does it.
    tapAt(target.at.x, target.at.y);
    return true;
}

bool ScriptRunner::clock(const ScriptStep& step) {
    const std::string& text = step.args[0];
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        int64_t delta = 0;
        // from_chars reads a minus but no plus, so a plus is stepped over: "+90" is read from the
        // 9, "-90" from the minus.
        const char* first = text.data() + (text.front() == '+' ? 1 : 0);
        const char* last = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(first, last, delta);
        if (ec != std::errc() || ptr != last) return fail(step, "needs +SECONDS or -SECONDS");
        // A clock that is not fixed yet is pinned at its present value, so the shift starts from
        // there and HostSession::runFrame then moves it on with the frames.
        if (!engine::WallClock::isFixed()) engine::WallClock::set(engine::WallClock::now());
        engine::WallClock::advance(delta);
    } else {
        const ClockReading t = readLocalClock(text);
        if (!t.seconds) return fail(step, "\"" + text + "\" is no time: " + t.fault);
        engine::WallClock::set(*t.seconds);
    }
    if (recorder_) recorder_->record("clock", {{"now", engine::WallClock::now()}});
    return true;
}

bool ScriptRunner::date(const ScriptStep& step) {
    // The local time of day is kept and the day replaced: at 09:05:00, "2030-01-02" is read as
    // "2030-01-02T09:05:00".
    const std::tm local = engine::LocalTime::at(engine::WallClock::now());
    char timeOfDay[16];
    std::snprintf(timeOfDay, sizeof timeOfDay, "T%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    // Refuses text that already carries a time, which would otherwise get a second one joined on.
    if (step.args[0].size() != 10) return fail(step, "needs YYYY-MM-DD");
    const ClockReading t = readLocalClock(step.args[0] + timeOfDay);
    if (!t.seconds) return fail(step, "\"" + step.args[0] + "\" is no date: " + t.fault);
    engine::WallClock::set(*t.seconds);
    if (recorder_) recorder_->record("clock", {{"now", engine::WallClock::now()}});
    return true;
}

// The wall clock keeps its seconds; the new offset counts for the local times read after it. A
// script that wants a given local time therefore puts "utc-offset" before "clock".
bool ScriptRunner::utcOffset(const ScriptStep& step) {
    const auto offset = parseUtcOffset(step.args[0]);
    if (!offset) return fail(step, "needs +HH:MM or seconds");
    engine::LocalTime::setUtcOffset(*offset);
    return true;
}

bool ScriptRunner::background(const ScriptStep& step) {
    // The session ignores a repeated call silently, so the step checks first to make a misordered
    // script fail; "foreground" does the same.
    if (session_.inBackground()) return fail(step, "already in the background");
    session_.enterBackground();
    return true;
}

bool ScriptRunner::foreground(const ScriptStep& step) {
    if (!session_.inBackground()) return fail(step, "not in the background");
    session_.enterForeground();
    return true;
}

bool ScriptRunner::type(const ScriptStep& step) {
    if (!typeIntoFocusedBox(step.args[0])) return fail(step, "no edit box is being edited");
    // Gives the game one frame to react to the text before the next step.
    session_.runFrame();
    return true;
}

bool ScriptRunner::key(const ScriptStep& step) {
    static const std::map<std::string, Key> keys = {{"return", Key::Return}, {"backspace", Key::Backspace}};
    const auto it = keys.find(step.args[0]);
    if (it == keys.end()) return fail(step, "the key is return or backspace");
    if (!pressKeyOnFocusedBox(it->second)) return fail(step, "no edit box is being edited");
    session_.runFrame();
    return true;
}

bool ScriptRunner::screenshot(const ScriptStep& step) {
    fs::path path(step.args[0]);
    // With an outDir of "out", "a/b.png" goes to "out/a/b.png"; an absolute path is used as it is.
    if (path.is_relative()) path = fs::path(outDir_) / path;
    std::error_code ec;
    // A failure here is not reported by itself; it shows when saveLastFrame cannot write the file.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    // Draws the scene as it stands without running a frame, so a screenshot moves neither the game
    // nor its clock.
    renderer_.render(session_.runningScene());
    if (!renderer_.saveLastFrame(path.string())) return fail(step, "cannot write \"" + path.string() + "\"");
    if (recorder_) {
        const Image& frame = renderer_.lastFrame();
        recorder_->record("screenshot", {{"path", path.string()}, {"size", {frame.width(), frame.height()}}});
    }
    return true;
}

bool ScriptRunner::snapshot(const ScriptStep& step) {
    const std::string& what = step.args[0];
    const bool nodes = what == "nodes" || what == "all";
    const bool store = what == "store" || what == "all";
    if (!nodes && !store) return fail(step, "snapshot nodes, store or all");
    // Placed after the word check, so a misspelt word fails even with no recorder.
    if (!recorder_) return true;
    if (nodes) {
        engine::Scene* scene = session_.runningScene();
        recorder_->record("nodes",
                          {{"scene", describeScene(scene)}, {"tree", scene ? nodeTree(*scene) : nlohmann::json()}});
    }
    if (store) recorder_->record("store", {{"values", storedValues()}});
    return true;
}

bool ScriptRunner::note(const ScriptStep& step) {
    if (recorder_) recorder_->record("note", {{"text", step.args[0]}});
    return true;
}

bool ScriptRunner::push(const ScriptStep&) {
    host::GrowthPush::openNotification({});
    session_.runFrame();
    return true;
}

bool ScriptRunner::reward(const ScriptStep& step) {
#ifdef RG_DESKTOP_WITH_JVM
    if (!session_.jvmRunning()) return fail(step, "the offer wall needs the JVM (run without --no-jvm)");
    // The fraction is cut off, so 2.9 becomes 2. The parser's limit of 1e9 keeps the value within
    // int.
    host::JavaHostControl::deliverRewardFromJavaThread(static_cast<int>(step.number(0)));
    session_.runFrame();
    return true;
#else
    return fail(step, "the offer wall needs the JVM, and this build has none");
#endif
}

// Looks at the scene before the first frame and again after each one, so a limit of 0 is a single
// look. The time counted is that of the frames run, not real time.
bool ScriptRunner::waitScene(const ScriptStep& step) {
    const std::string& wanted = step.args[0];
    const double limit = step.number(1);
    double waited = 0.0;
    // "A|B" waits for either.
    std::vector<std::string> choices;
    for (std::size_t start = 0;;) {
        // For "A|B" the bar at 1 gives "A" and start becomes 2; the next search finds no bar, so
        // substr runs to the end and gives "B".
        const std::size_t bar = wanted.find('|', start);
        choices.push_back(wanted.substr(start, bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    // The first node, in tree order, whose class names one of the choices ("" while none).
    auto found = [&]() -> std::string {
        engine::Scene* scene = session_.runningScene();
        // A running transition does not count, so the wait lasts until the fade is over and the
        // new scene runs by itself.
        if (!scene || dynamic_cast<engine::TransitionScene*>(scene)) return "";
        return firstClassNamed(*scene, choices);
    };
    std::string match;
    while ((match = found()).empty()) {
        // The scene is tried before this test, so a match on the last frame still counts. If the
        // session ends first the step fails, since no further frame could bring the scene.
        if (waited >= limit || ended()) {
            return fail(step, "no scene with \"" + wanted + "\" within " + step.args[1] +
                                  " s (running: " + describeScene(session_.runningScene()) + ")");
        }
        session_.runFrame();
        waited += session_.frameInterval();
    }
    if (recorder_)
        recorder_->record("waited", {{"scene", describeScene(session_.runningScene())},
                                     {"class", match},
                                     {"seconds", std::round(waited * 1e6) / 1e6}});
    return true;
}

bool ScriptRunner::store(const ScriptStep& step) {
    // Whole numbers are stored as integers, everything else as text (the store converts on reading).
    const std::string& key = step.args[0];
    const std::string& text = step.args[1];
    engine::UserDefault* store = engine::UserDefault::getInstance();
    long long whole = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), whole);
    // "42" and "-7" become integers and "007" is stored as 7, while "+5", "1.5", an empty value
    // and 3000000000 (past int) stay text.
    const bool isWhole = !text.empty() && ec == std::errc() && ptr == text.data() + text.size() && whole >= INT32_MIN &&
                         whole <= INT32_MAX;
    if (isWhole) {
        store->setIntegerForKey(key, static_cast<int>(whole));
    } else {
        store->setStringForKey(key, text);
    }
    if (recorder_) {
        recorder_->record("stored", {{"key", key}, {"value", isWhole ? nlohmann::json(whole) : nlohmann::json(text)}});
    }
    return true;
}

// Returns true; run() then sees ended() before the next step and stops with success.
bool ScriptRunner::end(const ScriptStep&) {
    session_.end();
    return true;
}

}  // namespace desktop
