#pragma once

// The advertising-configuration client.
class Tallix {
public:
    static Tallix* getInstance();
    static void loadTallix(void (*callback)(int));
    // The stored "release_status", or -99.
    static int getReleaseStatus();
};
