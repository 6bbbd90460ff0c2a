#include "desktop/core/session/HostedApp.h"

#include "desktop/core/session/DemoApp.h"
#include "desktop/core/session/RunnerOptions.h"
#include "engine/base/Log.h"

#if __has_include("GameApplication.h")
#include "GameApplication.h"
#define RG_DESKTOP_HAS_GAME 1
#endif

namespace desktop {
namespace {
#ifdef RG_DESKTOP_HAS_GAME
class GameHostedApp : public HostedApp {
public:
    bool launch() override { return app_.launch(); }
    void enterBackground() override { app_.enterBackground(); }
    void enterForeground() override { app_.enterForeground(); }
    const char* kind() const override { return "game"; }

private:
    GameApplication app_;
};
#endif
}  // namespace

std::unique_ptr<HostedApp> makeHostedApp(const RunnerOptions& options) {
#ifdef RG_DESKTOP_HAS_GAME
    if (!options.demo) return std::make_unique<GameHostedApp>();
#else
    if (!options.demo) engine::log("desktop: this build has no GameApplication yet; running the demo");
#endif
    return std::make_unique<DemoApp>();
}

}  // namespace desktop
