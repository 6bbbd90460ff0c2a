#include "host/calls/HostCallLog.h"

#include <mutex>

namespace host {
namespace {
struct State {
    std::mutex mutex;
    std::vector<HostCall> calls;
    HostCallLog::Listener listener;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

// With className "nend", method "showBanner" and no arguments this gives "nend.showBanner()".
std::string HostCall::describe() const {
    std::string text = className + "." + method + "(";
    for (size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + args[i];
    return text + ")";
}

void HostCallLog::record(const HostCall& call) {
    auto& s = state();
    HostCallLog::Listener listener;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.calls.push_back(call);
        listener = s.listener;
    }
    if (listener) listener(call);
}

std::vector<HostCall> HostCallLog::calls() {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.calls;
}

std::vector<HostCall> HostCallLog::callsOf(const std::string& className) {
    std::vector<HostCall> out;
    // calls() returns a copy, so moving entries out of it leaves the log intact.
    for (auto& c : calls())
        if (c.className == className) out.push_back(std::move(c));
    return out;
}

void HostCallLog::clear() {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.calls.clear();
}

void HostCallLog::setListener(Listener listener) {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.listener = std::move(listener);
}

}  // namespace host
