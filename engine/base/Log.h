#pragma once
// One logger for the whole process: printf-style, no levels, UTF-8 lines.
#include <cstdarg>
#include <functional>
#include <string>
#include <vector>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logLine(const std::string& line);
// The line a printf-style format and its arguments make.
std::string formatLine(const char* format, va_list args);

class Log {
public:
    using Sink = std::function<void(const std::string&)>;
    // Replaces where lines go (standard error by default); an empty sink restores it.
    static void setSink(Sink sink);
    // Also keeps every line in memory until clearCaptured(); for tests.
    static void startCapture();
    static void stopCapture();
    static const std::vector<std::string>& captured();
    static void clearCaptured();
    static bool capturedContains(const std::string& fragment);
};

// Writes the engine's assertion line and carries on; returns the condition.
bool check(bool condition, const char* expression, const char* message);

}  // namespace engine

#define ENGINE_ASSERT(cond, msg) ::engine::check(static_cast<bool>(cond), #cond, msg)
