#include "Tallix/Tallix.h"

#include "engine/base/Log.h"

// Placeholder bodies until the configuration client is built.
Tallix* Tallix::getInstance() {
    static Tallix instance;
    return &instance;
}

void Tallix::loadTallix(void (*callback)(int)) { engine::log("Tallix::loadTallix (not connected)"); }

int Tallix::getReleaseStatus() { return -99; }
