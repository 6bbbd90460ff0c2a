/*
 * Passes the link unchanged to a static host activity method that takes one string.
 */
#include "Host/OpenUrl.h"

#include "Host/HostClasses.h"
#include "engine/jni/JniCall.h"

namespace Ext {
void OpenUrl::show(const char* url) { showOpenUrlJni(url); }
}  // namespace Ext

extern "C" void showOpenUrlJni(const char* url) {
    engine::jni::callStaticVoid(Host::activityClass(), "showOpenUrl", "(Ljava/lang/String;)V", {url});
}
