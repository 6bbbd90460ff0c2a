/*
 * Reaches the Java host classes through static JNI calls, taking two of the class names from
 * settings. The simple calls go through callStaticVoid; setTallixTexts makes its call by hand
 * because it must be able to pass null strings.
 */
#include "host/jvm/JavaHostControl.h"

#include <jni.h>

#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/jni/JniCall.h"
#include "engine/jni/JniHelper.h"

namespace host {
namespace {
constexpr const char* kHostCallsClass = "org/raisegame/host/HostCalls";
}

void JavaHostControl::failNextCall(const std::string& method) {
    engine::jni::callStaticVoid(kHostCallsClass, "failNext", "(Ljava/lang/String;)V", {method});
}

void JavaHostControl::setTallixTexts(const std::optional<std::string>& versionNo,
                                     const std::optional<std::string>& uniqueId) {
    using engine::jni::JniHelper;
    engine::jni::StaticMethod m;
    std::string cls = engine::Settings::get("RG_TALLIX_HOST_CLASS");
    if (!JniHelper::getStaticMethodInfo(m, cls.c_str(), "setTexts", "(Ljava/lang/String;Ljava/lang/String;)V")) return;
    // nullopt becomes a Java null, while an empty string is still passed as a string, so the two
    // stay distinct.
    jstring version = versionNo ? JniHelper::newJavaString(m.env, *versionNo) : nullptr;
    jstring id = uniqueId ? JniHelper::newJavaString(m.env, *uniqueId) : nullptr;
    m.env->CallStaticVoidMethod(m.classRef, m.method, version, id);
    // An exception thrown by setTexts would otherwise stay pending and upset the next JNI call.
    JniHelper::clearPendingException(m.env, "TallixHost.setTexts");
    // A native thread has no Java frame whose return would free these references, so they are
    // released by hand.
    if (version) m.env->DeleteLocalRef(version);
    if (id) m.env->DeleteLocalRef(id);
    m.env->DeleteLocalRef(m.classRef);
}

void JavaHostControl::deliverRewardFromJavaThread(int points) {
    engine::jni::callStaticVoid(engine::Settings::get("RG_OFFERWALL_RECEIVER_CLASS"), "deliverFromThread", "(I)V",
                                {points});
}

}  // namespace host
