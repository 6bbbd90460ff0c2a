#pragma once
// The platform's own log, where each line carries a tag naming its writer (the phone's system
// log). Here the lines go through the engine's log as "D/<tag>: <text>" (D for debug).
namespace engine {

class PlatformLog {
public:
    // One debug line under the tag; a null or empty tag is written as "?".
    static void debug(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
};

}  // namespace engine
