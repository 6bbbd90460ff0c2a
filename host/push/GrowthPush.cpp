/*
 * Simulates the push module: calls are written to HostCallLog, and a small mutex-guarded state
 * holds the initialized flag, badge count and open handler. An opened notification is posted to
 * MainThreadQueue, and the handler is looked up only when that task runs. Recording happens before
 * the state mutex is taken, so a log listener may call the getters here without deadlock.
 */
#include "host/push/GrowthPush.h"

#include <mutex>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "host/calls/HostCallLog.h"

namespace host {
namespace {
constexpr const char* kModule = "GrowthPush";

struct State {
    std::mutex mutex;
    bool initialized = false;
    int badgeClears = 0;
    GrowthPush::OpenHandler handler;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void GrowthPush::initialize(const std::string& applicationId, const std::string& credentialKey, int environment,
                            bool debug) {
    HostCallLog::record({kModule,
                         "initialize",
                         {applicationId, credentialKey.empty() ? "<no key>" : "<key>", std::to_string(environment),
                          debug ? "true" : "false"}});
    std::lock_guard<std::mutex> lock(state().mutex);
    state().initialized = true;
}

void GrowthPush::requestDeviceToken(const std::string& senderId) {
    HostCallLog::record({kModule, "requestDeviceToken", {senderId}});
}

void GrowthPush::setDeviceTags() { HostCallLog::record({kModule, "setDeviceTags", {}}); }

void GrowthPush::setOpenNotificationHandler(OpenHandler handler) {
    // The handler is tested here, before it is moved into the state below.
    HostCallLog::record({kModule, "setOpenNotificationHandler", {handler ? "<handler>" : "<none>"}});
    std::lock_guard<std::mutex> lock(state().mutex);
    state().handler = std::move(handler);
}

void GrowthPush::setTag(const std::string& name, const std::string& value) {
    HostCallLog::record({kModule, "setTag", {name, value}});
}

void GrowthPush::clearBadge() {
    HostCallLog::record({kModule, "clearBadge", {}});
    std::lock_guard<std::mutex> lock(state().mutex);
    ++state().badgeClears;
}

void GrowthPush::openNotification(const engine::ValueMap& notification) {
    HostCallLog::record({kModule, "openNotification", {}});
    // The notification is captured by value because the caller's map may be gone when the task
    // runs. A handler installed after this post but before the task runs still receives it.
    engine::MainThreadQueue::post([notification] {
        OpenHandler handler;
        {
            // The inner scope frees the mutex before the handler runs, so the handler may call
            // clearBadge or install another handler without deadlock.
            std::lock_guard<std::mutex> lock(state().mutex);
            handler = state().handler;
        }
        if (handler) {
            handler(notification);
        } else {
            engine::log("GrowthPush: a notification was opened but no open handler is installed");
        }
    });
}

bool GrowthPush::initialized() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().initialized;
}

int GrowthPush::badgeClears() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().badgeClears;
}

// Tasks already posted are not withdrawn: a notification opened before the reset finds no handler
// afterwards and is only logged, unless a new one has been installed.
void GrowthPush::reset() {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().initialized = false;
    state().badgeClears = 0;
    state().handler = nullptr;
}

}  // namespace host
