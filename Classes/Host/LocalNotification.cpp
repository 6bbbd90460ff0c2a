/*
 * Forwards both notification calls to static methods of the host activity, through one helper.
 */
#include "Host/LocalNotification.h"

#include "Host/HostClasses.h"
#include "engine/jni/JniCall.h"

namespace {
// Both operations go to the host activity.
void callActivity(const char* method, const char* signature, std::initializer_list<engine::jni::JniArg> args) {
    engine::jni::callStaticVoid(Host::activityClass(), method, signature, args);
}
}  // namespace

namespace Ext {

void LocalNotification::show(const char* text, int delaySeconds, int id) {
    // The signature and the arguments must agree in order and type: a string, then two ints, the
    // delay before the id.
    callActivity("showLocalNotification", "(Ljava/lang/String;II)V", {text, delaySeconds, id});
}

void LocalNotification::cancel(int id) { callActivity("cancelLocalNotification", "(I)V", {id}); }

}  // namespace Ext
