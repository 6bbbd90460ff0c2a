#pragma once
// Stand-in for the GrowthPush push-notification module. Calls are recorded under "GrowthPush"
// (the credential only as a mark). A test or the runner opens a notification with
// openNotification(); the module hands it to the frame loop, where the open handler runs.
#include <functional>
#include <string>

#include "engine/base/Value.h"

namespace host {

class GrowthPush {
public:
    using OpenHandler = std::function<void(const engine::ValueMap& notification)>;

    static void initialize(const std::string& applicationId, const std::string& credentialKey, int environment,
                           bool debug);
    static void requestDeviceToken(const std::string& senderId);
    static void setDeviceTags();
    static void setOpenNotificationHandler(OpenHandler handler);
    static void setTag(const std::string& name, const std::string& value = "");
    static void clearBadge();

    // The player opened a notification: the handler runs on the frame loop (through
    // engine::MainThreadQueue), from whatever thread this is called.
    static void openNotification(const engine::ValueMap& notification);

    static bool initialized();
    static int badgeClears();
    static void reset();
};

}  // namespace host
