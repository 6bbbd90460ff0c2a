#pragma once
// Faults of content files (missing, unreadable, malformed) are said once per run. The game
// reads many files again at each use, so one damaged file would otherwise repeat its line at
// every read; each distinct line about a file comes once, while the read still fails each time.
#include <string>
#include <vector>

namespace engine {

// Logs the line unless the same line about `file` was logged before under the same content root.
void logContentFault(const std::string& file, const char* format, ...) __attribute__((format(printf, 2, 3)));

class ContentFaults {
public:
    // Forgets what was said (a new run).
    static void reset();
    // The lines said since the last reset, in order; content checks fail on any of them.
    static std::vector<std::string> said();
};

}  // namespace engine
