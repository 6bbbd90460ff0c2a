#pragma once

namespace Ext {

// Analytics events reach the host activity.
class GoogleAnalytics {
public:
    static void trackEvent(const char* category, const char* action, const char* label, int value);
};

}  // namespace Ext
