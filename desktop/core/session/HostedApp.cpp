#include "desktop/core/session/HostedApp.h"

#include "desktop/core/session/DemoApp.h"
#include "desktop/core/session/RunnerOptions.h"

namespace desktop {

std::unique_ptr<HostedApp> makeHostedApp(const RunnerOptions& options) {
    (void)options;
    return std::make_unique<DemoApp>();
}

}  // namespace desktop
