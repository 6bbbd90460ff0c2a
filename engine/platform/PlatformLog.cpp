/*
 * Formats a tagged debug message in two passes, one to measure and one to write, then hands the
 * line to the engine's log.
 */
#include "engine/platform/PlatformLog.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/base/Log.h"

namespace engine {

void PlatformLog::debug(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // Measuring uses up its argument list, so the writing pass needs its own.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (n > 0) {
        // The extra byte holds vsnprintf's terminating null and is trimmed off afterwards.
        text.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<std::size_t>(n));
    }
    va_end(args);
    logLine(std::string("D/") + (tag && *tag ? tag : "?") + ": " + text);
}

}  // namespace engine
