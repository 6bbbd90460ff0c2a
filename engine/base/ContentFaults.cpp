/*
 * Formats a fault line, drops it if the same file and content root already produced it, and
 * otherwise stores and logs it. One mutex guards the set used for the check and the ordered list
 * that said() copies out.
 */
#include "engine/base/ContentFaults.h"

#include <cstdarg>
#include <mutex>
#include <set>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {
namespace {
struct Said {
    std::mutex mutex;
    std::set<std::string> lines;
    std::vector<std::string> inOrder;
};
Said& store() {
    static Said s;
    return s;
}
}  // namespace

void logContentFault(const std::string& file, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string line = formatLine(format, args);
    va_end(args);
    {
        Said& s = store();
        std::lock_guard<std::mutex> lock(s.mutex);
        // Another pack is another run's content: its faults are said again.
        std::string key = FileUtils::contentRoot();
        // Zero bytes keep the parts apart: without them file "ab" with line "c" would equal file
        // "a" with line "bc".
        key.append(1, '\0').append(file).append(1, '\0').append(line);
        if (!s.lines.insert(std::move(key)).second) return;
        s.inOrder.push_back(line);
    }
    // The mutex is released by now, so slow logging does not block other callers.
    logLine(line);
}

void ContentFaults::reset() {
    Said& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.lines.clear();
    s.inOrder.clear();
}

std::vector<std::string> ContentFaults::said() {
    Said& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.inOrder;
}

}  // namespace engine
