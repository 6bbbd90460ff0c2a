/*
 * Opens the wall with one static call on the offer-wall class; the lambda handed along only writes
 * a log line.
 */
#include "Host/Metaps.h"

#include "Host/HostClasses.h"
#include "engine/base/Log.h"
#include "engine/jni/JniCall.h"

namespace Ads {
void Metaps::offerWall() { MetapsShowWallJni(); }
}  // namespace Ads

extern "C" void MetapsShowWallJni() {
    engine::jni::callStaticVoid(Host::offerWallClass(), "goMetapsOfferWall", "()V", {},
                                [] { engine::log("MetapsJni -> Metaps - goMetapsOfferWall"); });
}
