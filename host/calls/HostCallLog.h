#pragma once
// Every call that reaches a host class or a native-module stand-in, in arrival order, for tests
// and for the desktop runner's record. Thread-safe: Java host classes record from any thread.
#include <functional>
#include <string>
#include <vector>

namespace host {

struct HostCall {
    // The Java class path ("org/raisegame/host/AppActivity") or the module name ("nend").
    std::string className;
    std::string method;
    std::vector<std::string> args;

    // "className.method(arg1, arg2)"
    std::string describe() const;
    bool operator==(const HostCall&) const = default;
};

class HostCallLog {
public:
    static void record(const HostCall& call);
    static std::vector<HostCall> calls();
    static std::vector<HostCall> callsOf(const std::string& className);
    static void clear();

    // Told of every call as it is recorded, on the recording thread; an empty function removes it.
    using Listener = std::function<void(const HostCall&)>;
    static void setListener(Listener listener);
};

}  // namespace host
