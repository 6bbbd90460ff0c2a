/*
 * Opens the wall through a static method of the game wall class, not the activity.
 */
#include "Host/GameFeat.h"

#include "Host/HostClasses.h"
#include "engine/jni/JniCall.h"

namespace Ads {
void GameFeat::show() { GameFeatShowJni(); }
}  // namespace Ads

extern "C" void GameFeatShowJni() { engine::jni::callStaticVoid(Host::gameWallClass(), "showWall", "()V"); }
