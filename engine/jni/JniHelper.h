#pragma once
// Calls into the Java host through JNI: static methods looked up by class path, name and
// signature. The process has at most one Java VM; while none runs, every lookup fails and
// every call does nothing.
#include <string>

#if RG_HAVE_JNI_HEADERS
#include <jni.h>
#else
struct JavaVM;
struct JNIEnv;
#endif

namespace engine::jni {

#if RG_HAVE_JNI_HEADERS
// A looked-up static method. `classRef` is a local reference the caller deletes.
struct StaticMethod {
    JNIEnv* env = nullptr;
    jclass classRef = nullptr;
    jmethodID method = nullptr;
};
#endif

class JniHelper {
public:
    // The VM the host runs; null when no JVM is running.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The calling thread's environment, attaching the thread to the VM when needed
    // (it is detached again when the thread ends). Null without a VM.
    static JNIEnv* getEnv();

#if RG_HAVE_JNI_HEADERS
    // Finds a static method; false (and nothing to delete) when the VM, the class or the
    // method is missing. Lookup errors are cleared and logged.
    static bool getStaticMethodInfo(StaticMethod& out, const char* classPath, const char* name, const char* signature);

    // Clears a pending Java exception and logs it with `context`; true when one was pending.
    static bool clearPendingException(JNIEnv* env, const std::string& context);

    // Java string to UTF-8; a null string gives "".
    static std::string toStdString(JNIEnv* env, jstring text);
    // UTF-8 to a new local Java string (invalid bytes become U+FFFD); null on failure.
    static jstring newJavaString(JNIEnv* env, const std::string& utf8);
#endif
};

}  // namespace engine::jni
