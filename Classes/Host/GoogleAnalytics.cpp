/*
 * Sends events and screen views to static methods of the host activity, logging events first.
 */
#include "Host/GoogleAnalytics.h"

#include "Host/HostClasses.h"
#include "engine/base/Log.h"
#include "engine/jni/JniCall.h"

namespace Ext {

// Null texts are logged as empty because %s needs a valid string; the host call still receives the
// original pointers.
void GoogleAnalytics::trackEvent(const char* category, const char* action, const char* label, int value) {
    // The log keeps events visible where no host runs (headless runs, tests).
    engine::log("GoogleAnalytics::trackEvent %s %s %s %d", category ? category : "", action ? action : "",
                label ? label : "", value);
    trackEventJNI(category, action, label, value);
}

void GoogleAnalytics::trackView(const char* name) { trackViewJNI(name); }

}  // namespace Ext

extern "C" {
// The value goes no further than the log, since the Java method takes just three strings.
void trackEventJNI(const char* category, const char* action, const char* label, int) {
    engine::jni::callStaticVoid(Host::activityClass(), "trackEvent",
                                "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", {category, action, label});
}

void trackViewJNI(const char* name) {
    engine::jni::callStaticVoid(Host::activityClass(), "trackView", "(Ljava/lang/String;)V", {name});
}
}
