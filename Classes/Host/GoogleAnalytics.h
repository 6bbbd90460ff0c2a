#pragma once
// Analytics events and views, recorded by the host activity.

namespace Ext {

class GoogleAnalytics {
public:
    // The value is not sent to the host.
    static void trackEvent(const char* category, const char* action, const char* label, int value);
    static void trackView(const char* name);
};

}  // namespace Ext

extern "C" {
void trackEventJNI(const char* category, const char* action, const char* label, int value);
void trackViewJNI(const char* name);
}
