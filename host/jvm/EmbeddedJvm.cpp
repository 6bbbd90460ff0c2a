#include "host/jvm/EmbeddedJvm.h"

#include <jni.h>

#include <mutex>

#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/jni/JniHelper.h"
#include "host/calls/HostCallLog.h"

namespace host {
namespace {
constexpr const char* kHostCallsClass = "org/raisegame/host/HostCalls";

std::mutex gStartMutex;
bool gStartFailed = false;

void JNICALL recordHostCall(JNIEnv* env, jclass, jstring className, jstring method, jobjectArray args) {
    using engine::jni::JniHelper;
    HostCall call;
    call.className = JniHelper::toStdString(env, className);
    call.method = JniHelper::toStdString(env, method);
    jsize count = args ? env->GetArrayLength(args) : 0;
    for (jsize i = 0; i < count; ++i) {
        auto text = static_cast<jstring>(env->GetObjectArrayElement(args, i));
        call.args.push_back(JniHelper::toStdString(env, text));
        if (text) env->DeleteLocalRef(text);
    }
    HostCallLog::record(call);
}

// Routes the host classes' records into HostCallLog.
bool connectCallRecorder(JNIEnv* env) {
    // A failed lookup leaves a Java exception pending, which must be cleared before further JNI
    // calls are made.
    jclass cls = env->FindClass(kHostCallsClass);
    if (!cls) {
        engine::jni::JniHelper::clearPendingException(env, "finding the host call recorder");
        return false;
    }
    JNINativeMethod natives[] = {{const_cast<char*>("nativeRecord"),
                                  const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;[Ljava/lang/String;)V"),
                                  reinterpret_cast<void*>(recordHostCall)}};
    bool ok = env->RegisterNatives(cls, natives, 1) == JNI_OK;
    if (ok) {
        // The sink is switched on only after registration succeeded; Java calling nativeRecord
        // while it is unbound would throw UnsatisfiedLinkError.
        jmethodID enable = env->GetStaticMethodID(cls, "enableNativeSink", "()V");
        if (enable) env->CallStaticVoidMethod(cls, enable);
    }
    // The clearing call stands first so that it runs even when ok is already false; the other way
    // round, && would skip it and leave an exception pending.
    ok = !engine::jni::JniHelper::clearPendingException(env, "connecting the host call recorder") && ok;
    env->DeleteLocalRef(cls);
    return ok;
}
}  // namespace

bool EmbeddedJvm::start(const JvmOptions& options) {
    std::lock_guard<std::mutex> lock(gStartMutex);
    if (engine::jni::JniHelper::getJavaVM()) return true;
    if (gStartFailed) return false;

    std::string classPath = options.classPath.empty() ? engine::Settings::get("RG_HOST_JAR") : options.classPath;
    std::vector<std::string> texts = {
        "-Djava.class.path=" + classPath,
        "-Drg.versionNo=" + engine::Settings::get("RG_APP_VERSION"),
        "-Drg.uniqueId=" + engine::Settings::get("RG_APP_UNIQUE_ID"),
        std::string("-Drg.host.print=") + (options.printHostCalls ? "true" : "false"),
        "-Djava.awt.headless=true",
        "-Xrs",  // leave the process's signals to the game
    };
    if (options.checkJni) texts.push_back("-Xcheck:jni");
    texts.insert(texts.end(), options.extraOptions.begin(), options.extraOptions.end());

    std::vector<JavaVMOption> vmOptions(texts.size());
    // These pointers refer into the strings of texts, so texts must not be changed from here until
    // the VM has been created.
    for (size_t i = 0; i < texts.size(); ++i) vmOptions[i].optionString = texts[i].data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    // An option the VM does not know, including one from extraOptions, makes the start fail
    // instead of being ignored.
    args.ignoreUnrecognized = JNI_FALSE;

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jint result = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    if (result != JNI_OK || !vm) {
        gStartFailed = true;
        engine::log("EmbeddedJvm: the Java VM could not be started (error %d)", static_cast<int>(result));
        return false;
    }
    engine::jni::JniHelper::setJavaVM(vm);
    // Missing host classes are only logged: the VM is up, so start still returns true, but host
    // calls are not recorded.
    if (!connectCallRecorder(env)) engine::log("EmbeddedJvm: host classes not found on %s", classPath.c_str());
    return true;
}

bool EmbeddedJvm::isRunning() { return engine::jni::JniHelper::getJavaVM() != nullptr; }

}  // namespace host
