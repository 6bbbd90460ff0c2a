#pragma once
// Drives the Java host classes the way the host would, for tests and the desktop runner.
#include <optional>
#include <string>

namespace host {

class JavaHostControl {
public:
    // The next call of the named host method throws a Java exception (after it was recorded).
    static void failNextCall(const std::string& method);
    // The texts the configuration host class answers; nullopt makes it answer null.
    static void setTallixTexts(const std::optional<std::string>& versionNo, const std::optional<std::string>& uniqueId);
    // The offer wall credits points from a Java thread of its own; returns when that thread ended.
    static void deliverRewardFromJavaThread(int points);
};

}  // namespace host
