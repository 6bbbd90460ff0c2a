/*
 * Formats into a zeroed buffer of `limit` bytes and returns the text up to its first null, or an
 * empty string when formatting fails.
 */
#include "BoundedFormat.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

std::string boundedFormat(std::size_t limit, const char* format, ...) {
    if (limit == 0 || format == nullptr) return {};
    std::vector<char> buffer(limit, '\0');
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    if (written < 0) return {};
    return std::string(buffer.data());
}
