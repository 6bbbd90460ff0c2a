#include "Host/ApplicationInit.h"

#include "GameApplication.h"
#include "engine/base/Log.h"
#include "engine/platform/PlatformLog.h"

extern "C" void applicationInitJni(JNIEnv* env, jobject thiz) {
    (void)env;
    (void)thiz;
    engine::PlatformLog::debug("main", "applicationInitJni");
    // A second call would replace a running application with a new one and lose the first.
    if (engine::Application::getInstance()) {
        engine::log("applicationInitJni: an application already exists; none created");
        return;
    }
    // Not kept: constructing it makes it the engine's application, which the engine owns from here.
    auto* application = new GameApplication();
    (void)application;
}
