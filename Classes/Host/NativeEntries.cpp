#include "Host/NativeEntries.h"

#include "Host/HostClasses.h"
#include "Host/RewardObserver.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/jni/JniHelper.h"

#if RG_HAVE_JNI_HEADERS

namespace {
// The offer wall may call from any thread; the credit and the notices belong to the frame loop.
void JNICALL getRewardPoint(JNIEnv*, jclass, jint points) {
    int credited = static_cast<int>(points);
    engine::MainThreadQueue::post([credited] {
        engine::log("observer -> RewardObserver");
        observer::RewardObserver::getRewardPoint(credited);
    });
}
}  // namespace

namespace Host {

bool registerNativeEntries() {
    using engine::jni::JniHelper;
    JNIEnv* env = JniHelper::getEnv();
    if (!env) {
        engine::log("NativeEntries: no Java VM; the host cannot call in");
        return false;
    }
    std::string receiver = offerWallReceiverClass();
    jclass cls = env->FindClass(receiver.c_str());
    if (!cls) {
        JniHelper::clearPendingException(env, "finding the offer-wall receiver");
        engine::log("NativeEntries: offer-wall receiver %s not found", receiver.c_str());
        return false;
    }
    JNINativeMethod methods[] = {
        {const_cast<char*>("GetRewardPoint"), const_cast<char*>("(I)V"), reinterpret_cast<void*>(getRewardPoint)}};
    bool ok = env->RegisterNatives(cls, methods, 1) == JNI_OK;
    if (JniHelper::clearPendingException(env, "registering GetRewardPoint")) ok = false;
    env->DeleteLocalRef(cls);
    if (!ok) engine::log("NativeEntries: GetRewardPoint could not be registered on %s", receiver.c_str());
    return ok;
}

}  // namespace Host

// Loaded by the host's Java code (the phone build): remember the VM and register the entries.
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    engine::jni::JniHelper::setJavaVM(vm);
    Host::registerNativeEntries();
    return JNI_VERSION_1_6;
}

#else

namespace Host {
bool registerNativeEntries() {
    engine::log("NativeEntries: built without JNI; the host cannot call in");
    return false;
}
}  // namespace Host

#endif
