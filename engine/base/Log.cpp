/*
 * Formats printf-style lines and hands each to one place: the sink if one is set, standard error
 * otherwise. log, logLine and check all end in logLine, which also stores the line while capturing
 * is on. The sink, the flag and the stored lines share one LogState.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {
namespace {
struct LogState {
    Log::Sink sink;
    bool capturing = false;
    std::vector<std::string> lines;
};
// Built on first use, so logging also works from other static initialisers.
LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

void logLine(const std::string& line) {
    auto& s = state();
    if (s.capturing) s.lines.push_back(line);
    if (s.sink) {
        s.sink(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

std::string formatLine(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    // The measuring pass uses up its argument list, hence the copy. For "x=%d" with 42, n is 4:
    // five bytes are written, then the terminator is cut off.
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        line.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(line.data(), line.size(), format, args);
        line.resize(static_cast<size_t>(n));
    }
    return line;
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = formatLine(format, args);
    va_end(args);
    logLine(line);
}

void Log::setSink(Sink sink) { state().sink = std::move(sink); }
void Log::startCapture() { state().capturing = true; }
void Log::stopCapture() { state().capturing = false; }
const std::vector<std::string>& Log::captured() { return state().lines; }
void Log::clearCaptured() { state().lines.clear(); }
bool Log::capturedContains(const std::string& fragment) {
    for (const auto& l : state().lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

bool check(bool condition, const char* expression, const char* message) {
    if (!condition) log("Assert failed: %s (%s)", message ? message : "", expression);
    return condition;
}

}  // namespace engine
