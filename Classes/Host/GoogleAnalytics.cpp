#include "Host/GoogleAnalytics.h"

#include "engine/base/Log.h"

namespace Ext {

// Logs only until the host bridge is in place.
void GoogleAnalytics::trackEvent(const char* category, const char* action, const char* label, int value) {
    engine::log("GoogleAnalytics::trackEvent %s %s %s %d", category ? category : "", action ? action : "",
                label ? label : "", value);
}

}  // namespace Ext
