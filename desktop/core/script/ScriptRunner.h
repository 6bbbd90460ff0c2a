#pragma once
// Runs a headless script against a launched session: each step is recorded, then carried
// out; the first failing step stops the run with an "error" record.
#include <map>
#include <string>

#include "desktop/core/script/Script.h"

namespace desktop {

class EventRecorder;
class HostSession;
class SceneRenderer;

class ScriptRunner {
public:
    // Relative screenshot paths go under `outDir`.
    ScriptRunner(HostSession& session, SceneRenderer& renderer, EventRecorder* recorder, std::string outDir);

    bool run(const Script& script);
    bool runStep(const ScriptStep& step);
    const std::string& error() const { return error_; }
    // Whether an "end" step (or the game) ended the run.
    bool ended() const;

private:
    using Handler = bool (ScriptRunner::*)(const ScriptStep&);
    static const std::map<std::string, Handler>& handlers();

    bool fail(const ScriptStep& step, const std::string& why);
    void tapAt(float x, float y);

    bool advance(const ScriptStep& step);
    bool frames(const ScriptStep& step);
    bool tap(const ScriptStep& step);
    bool swipe(const ScriptStep& step);
    bool touch(const ScriptStep& step);
    bool press(const ScriptStep& step);
    bool clock(const ScriptStep& step);
    bool date(const ScriptStep& step);
    bool utcOffset(const ScriptStep& step);
    bool background(const ScriptStep& step);
    bool foreground(const ScriptStep& step);
    bool type(const ScriptStep& step);
    bool key(const ScriptStep& step);
    bool screenshot(const ScriptStep& step);
    bool snapshot(const ScriptStep& step);
    bool note(const ScriptStep& step);
    bool push(const ScriptStep& step);
    bool reward(const ScriptStep& step);
    bool waitScene(const ScriptStep& step);
    bool end(const ScriptStep& step);
    bool store(const ScriptStep& step);

    HostSession& session_;
    SceneRenderer& renderer_;
    EventRecorder* recorder_;
    std::string outDir_;
    std::string error_;
};

}  // namespace desktop
