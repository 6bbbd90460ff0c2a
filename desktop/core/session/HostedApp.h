#pragma once
// What the runner, playing the phone's host activity, drives: the application object's
// launch, background and foreground, as engine::Application offers them.
#include <memory>

namespace desktop {

struct RunnerOptions;

class HostedApp {
public:
    virtual ~HostedApp() = default;
    // Context attributes, then launch-finished; false when the application refused.
    virtual bool launch() = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    // "game", "test-scene" or "demo", for the record.
    virtual const char* kind() const = 0;
};

// Creates the application object as the host's application-init hook does: the game's
// GameApplication (starting on its developer test scene with --test-scene), or the runner's demo
// when asked for.
std::unique_ptr<HostedApp> makeHostedApp(const RunnerOptions& options);

}  // namespace desktop
