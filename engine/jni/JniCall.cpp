/*
 * Performs a single call of a static Java method from start to finish. A PreparedCall on the stack
 * resolves the method when it is built, converts the arguments, makes the call, and releases its
 * references in the destructor on each way out. found() must be true before convert(), and
 * convert() must succeed before the call. Builds without the JNI headers answer false or "" at
 * once.
 */
#include "engine/jni/JniCall.h"

#include <vector>

#include "engine/jni/JniHelper.h"

namespace engine::jni {

#if RG_HAVE_JNI_HEADERS
namespace {

// One looked-up call: its Java arguments and the local references to delete afterwards.
class PreparedCall {
public:
    // A null method name becomes empty text just for the log context, because appending a null
    // pointer to a std::string is undefined; the lookup itself refuses null.
    PreparedCall(const std::string& classPath, const char* method, const char* signature)
        : context_(classPath + "." + (method ? method : "")) {
        ok_ = JniHelper::getStaticMethodInfo(info_, classPath.c_str(), method, signature);
    }
    ~PreparedCall() {
        // After a failed lookup info_ holds no environment and no class reference, so there is
        // nothing to release.
        if (!ok_) return;
        for (jstring text : strings_) info_.env->DeleteLocalRef(text);
        info_.env->DeleteLocalRef(info_.classRef);
    }
    PreparedCall(const PreparedCall&) = delete;
    PreparedCall& operator=(const PreparedCall&) = delete;

    bool found() const { return ok_; }

    // Converts the arguments in order; false when a string could not be created.
    bool convert(std::initializer_list<JniArg> args) {
        for (const JniArg& arg : args) {
            jvalue value{};
            if (arg.isText()) {
                jstring text = JniHelper::newJavaString(info_.env, arg.text());
                // Strings converted so far are already in strings_, so the destructor still
                // deletes them.
                if (!text) return false;
                strings_.push_back(text);
                value.l = text;
            } else {
                value.i = static_cast<jint>(arg.intValue());
            }
            values_.push_back(value);
        }
        return true;
    }

    void callVoid() {
        // JNI reads this array by the method's signature, so the caller's arguments must match it
        // in number, order and type.
        info_.env->CallStaticVoidMethodA(info_.classRef, info_.method, values_.data());
        JniHelper::clearPendingException(info_.env, context_);
    }

    std::string callString() {
        jobject result = info_.env->CallStaticObjectMethodA(info_.classRef, info_.method, values_.data());
        // The exception has to be cleared before the result is touched, since reading a string is
        // not allowed while one is pending.
        bool threw = JniHelper::clearPendingException(info_.env, context_);
        std::string text = threw ? std::string() : JniHelper::toStdString(info_.env, static_cast<jstring>(result));
        if (result) info_.env->DeleteLocalRef(result);
        return text;
    }

private:
    std::string context_;
    StaticMethod info_;
    bool ok_ = false;
    std::vector<jstring> strings_;
    std::vector<jvalue> values_;
};

}  // namespace

bool callStaticVoid(const std::string& classPath, const char* method, const char* signature,
                    std::initializer_list<JniArg> args, const std::function<void()>& onFound) {
    PreparedCall call(classPath, method, signature);
    if (!call.found()) return false;
    if (onFound) onFound();
    // When a string cannot be created the call is dropped, yet onFound has run and the answer is
    // still true: it reports the lookup, not the call.
    if (call.convert(args)) call.callVoid();
    return true;
}

std::string callStaticString(const std::string& classPath, const char* method, const char* signature,
                             std::initializer_list<JniArg> args) {
    PreparedCall call(classPath, method, signature);
    if (!call.found() || !call.convert(args)) return "";
    return call.callString();
}

#else

bool callStaticVoid(const std::string&, const char*, const char*, std::initializer_list<JniArg>,
                    const std::function<void()>&) {
    return false;
}
std::string callStaticString(const std::string&, const char*, const char*, std::initializer_list<JniArg>) { return ""; }

#endif

}  // namespace engine::jni
