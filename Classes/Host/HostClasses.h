#pragma once
// Class paths of the host classes, from the build settings.
#include <string>

namespace Host {

std::string activityClass();
std::string offerWallClass();
std::string gameWallClass();
std::string tallixHostClass();
std::string offerWallReceiverClass();

}  // namespace Host
