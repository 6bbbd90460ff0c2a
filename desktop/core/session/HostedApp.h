#pragma once
// What the runner, playing the phone's host activity, drives: the application object's
// launch, background and foreground, in the order the host calls them.
#include <memory>

namespace desktop {

struct RunnerOptions;

class HostedApp {
public:
    virtual ~HostedApp() = default;
    // Before the view is created (the GL context attributes).
    virtual void initGLContextAttrs() {}
    // After the view exists: the launch-finished step; false when the application refused.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

// The game's application object, or the runner's demo when asked for (or when the game has
// none yet).
std::unique_ptr<HostedApp> makeHostedApp(const RunnerOptions& options);

}  // namespace desktop
