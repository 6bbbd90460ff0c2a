/*
 * Holds the process's Java VM pointer and builds on it: the calling thread's environment, static
 * method lookup, exception clearing and string conversion through UTF-16. setJavaVM() has to come
 * first, because a lookup begins with getEnv(), which gives null until a VM is stored. Failed
 * lookups and string operations go through clearPendingException(), as JNI permits very few calls
 * while an exception is pending.
 */
#include "engine/jni/JniHelper.h"

#include <atomic>

#include "engine/base/Log.h"
#include "engine/jni/Utf16.h"

namespace engine::jni {
namespace {
// Atomic because the pointer may be stored on one thread and read on others.
std::atomic<JavaVM*> gVm{nullptr};

#if RG_HAVE_JNI_HEADERS
// Detaches a thread that getEnv() attached, when that thread ends.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread tAttached;
#endif
}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) { gVm.store(vm); }
JavaVM* JniHelper::getJavaVM() { return gVm.load(); }

#if RG_HAVE_JNI_HEADERS

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = gVm.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    // A thread that is already attached returns here without touching tAttached, so threads the
    // host attached itself are not detached by this code.
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED) {
        log("JniHelper: no JNI environment (error %d)", static_cast<int>(state));
        return nullptr;
    }
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        log("JniHelper: could not attach the thread to the Java VM");
        return nullptr;
    }
    // From now on this thread's tAttached detaches it at thread end; later calls on the thread
    // find JNI_OK above.
    tAttached.vm = vm;
    return env;
}

bool JniHelper::getStaticMethodInfo(StaticMethod& out, const char* classPath, const char* name, const char* signature) {
    // Resetting first means that a failed lookup never leaves values of an earlier one in `out`.
    out = StaticMethod{};
    // Without a VM host calls do nothing, by design; that is not worth a log line per call.
    JNIEnv* env = getEnv();
    if (!env || !classPath || !name || !signature) return false;
    // A lookup made with an exception pending would be invalid; drop the stale one first.
    clearPendingException(env, "before looking up a host method");
    jclass cls = env->FindClass(classPath);
    if (!cls) {
        // A failed FindClass leaves an exception pending, which would spoil the next JNI call.
        clearPendingException(env, std::string("looking up class ") + classPath);
        log("JniHelper: host class %s not found", classPath);
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, name, signature);
    if (!method) {
        clearPendingException(env, std::string("looking up ") + classPath + "." + name);
        log("JniHelper: host method %s.%s%s not found", classPath, name, signature);
        // The class was found although the method was not; its reference is deleted here because
        // the caller deletes nothing after false.
        env->DeleteLocalRef(cls);
        return false;
    }
    out.env = env;
    out.classRef = cls;
    out.method = method;
    return true;
}

bool JniHelper::clearPendingException(JNIEnv* env, const std::string& context) {
    if (!env || !env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    // The throwable is fetched before clearing, since clearing forgets it, and cleared before the
    // calls below, which are not allowed with an exception pending.
    env->ExceptionClear();
    std::string description = "(no description)";
    if (thrown) {
        jclass cls = env->GetObjectClass(thrown);
        jmethodID toString = cls ? env->GetMethodID(cls, "toString", "()Ljava/lang/String;") : nullptr;
        if (toString) {
            auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
            // toString() runs Java code and may throw too; that second exception is dropped and
            // the placeholder description stays.
            if (env->ExceptionCheck()) {
                env->ExceptionClear();
            } else if (text) {
                description = toStdString(env, text);
            }
            if (text) env->DeleteLocalRef(text);
        } else {
            // A failed GetMethodID raises its own exception, so it is cleared here as well.
            env->ExceptionClear();
        }
        if (cls) env->DeleteLocalRef(cls);
        env->DeleteLocalRef(thrown);
    }
    log("JniHelper: Java exception cleared (%s): %s", context.c_str(), description.c_str());
    return true;
}

std::string JniHelper::toStdString(JNIEnv* env, jstring text) {
    if (!env || !text) return "";
    jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        clearPendingException(env, "reading a Java string");
        return "";
    }
    // Java's characters are not NUL-terminated, so the length is passed explicitly; the copy is
    // made before the buffer is released.
    std::u16string utf16(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(length));
    env->ReleaseStringChars(text, chars);
    return utf16ToUtf8(utf16);
}

jstring JniHelper::newJavaString(JNIEnv* env, const std::string& utf8) {
    if (!env) return nullptr;
    std::u16string utf16 = utf8ToUtf16(utf8);
    // The size is passed along, so embedded NULs survive.
    jstring text = env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
    if (!text) clearPendingException(env, "creating a Java string");
    return text;
}

#else

JNIEnv* JniHelper::getEnv() { return nullptr; }

#endif

}  // namespace engine::jni
