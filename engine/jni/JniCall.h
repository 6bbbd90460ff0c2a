#pragma once
// Fire-and-forget calls of static host methods, with text and int arguments. Each call looks
// its method up again, converts the texts to new Java strings in argument order, calls, clears
// and logs any Java exception, and deletes every local reference (the strings in creation
// order, then the class).
#include <functional>
#include <initializer_list>
#include <string>

namespace engine::jni {

// One argument of a host call: a text (a null pointer is sent as "") or a Java int.
class JniArg {
public:
    JniArg(const char* text) : isText_(true), text_(text ? text : "") {}  // NOLINT(google-explicit-constructor)
    JniArg(const std::string& text) : isText_(true), text_(text) {}       // NOLINT(google-explicit-constructor)
    JniArg(int value) : isText_(false), int_(value) {}                    // NOLINT(google-explicit-constructor)

    bool isText() const { return isText_; }
    const std::string& text() const { return text_; }
    int intValue() const { return int_; }

private:
    bool isText_;
    std::string text_;
    int int_ = 0;
};

// Calls a static void method; false when the lookup failed (nothing was called).
// `onFound` runs after a successful lookup, before the call.
bool callStaticVoid(const std::string& classPath, const char* method, const char* signature,
                    std::initializer_list<JniArg> args = {}, const std::function<void()>& onFound = {});

// Calls a static method returning a Java string; "" when the lookup failed, the method threw
// or returned null.
std::string callStaticString(const std::string& classPath, const char* method, const char* signature,
                             std::initializer_list<JniArg> args = {});

}  // namespace engine::jni
