/*
 * Tracks the most recently constructed application object and passes host events on to the game's
 * overrides, holding them back until launched_ is set.
 */
#include "engine/platform/Application.h"

#include "engine/base/Log.h"

namespace engine {
namespace {
Application* gInstance = nullptr;
}  // namespace

Application::Application() {
    if (gInstance) log("Application: a second application object replaces the first");
    gInstance = this;
}

Application::~Application() {
    // An object already replaced by a newer one must not clear its successor's pointer.
    if (gInstance == this) gInstance = nullptr;
}

Application* Application::getInstance() { return gInstance; }

bool Application::launch() {
    if (launched_) {
        log("Application: already launched");
        return false;
    }
    // Stays set even when applicationDidFinishLaunching answers false, so a failed launch cannot
    // be retried.
    launched_ = true;
    initGLContextAttrs();
    return applicationDidFinishLaunching();
}

void Application::enterBackground() {
    if (launched_) applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (launched_) applicationWillEnterForeground();
}

}  // namespace engine
