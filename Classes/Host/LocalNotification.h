#pragma once
// Local notifications, scheduled by the host activity (shown also while the game is closed).

namespace Ext {

class LocalNotification {
public:
    static void show(const char* text, int delaySeconds, int id);
    // Cancelling an id that is not pending has no effect.
    static void cancel(int id);
};

}  // namespace Ext
