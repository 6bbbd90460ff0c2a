#include "desktop/core/session/HostedApp.h"

#include "GameApplication.h"
#include "desktop/core/session/DemoApp.h"
#include "desktop/core/session/RunnerOptions.h"

namespace desktop {
namespace {
class GameHostedApp : public HostedApp {
public:
    bool launch() override { return app_.launch(); }
    void enterBackground() override { app_.enterBackground(); }
    void enterForeground() override { app_.enterForeground(); }
    const char* kind() const override { return "game"; }

private:
    GameApplication app_;
};
}  // namespace

std::unique_ptr<HostedApp> makeHostedApp(const RunnerOptions& options) {
    if (options.demo) return std::make_unique<DemoApp>();
    return std::make_unique<GameHostedApp>();
}

}  // namespace desktop
