/*
 * Looks up the class path of each host class in the build settings, under a key of its own, anew
 * on every call, and returns it as a string.
 */
#include "Host/HostClasses.h"

#include "engine/base/Settings.h"

namespace Host {

std::string activityClass() { return engine::Settings::get("RG_HOST_ACTIVITY_CLASS"); }
std::string offerWallClass() { return engine::Settings::get("RG_OFFERWALL_CLASS"); }
std::string gameWallClass() { return engine::Settings::get("RG_GAMEWALL_CLASS"); }
std::string tallixHostClass() { return engine::Settings::get("RG_TALLIX_HOST_CLASS"); }
std::string offerWallReceiverClass() { return engine::Settings::get("RG_OFFERWALL_RECEIVER_CLASS"); }

}  // namespace Host
