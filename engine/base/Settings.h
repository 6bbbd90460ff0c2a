#pragma once
// Settings: compiled-in defaults from the build settings (cmake/BuildSettings.cmake),
// overridable at run time (tests, the desktop runner's options). Values are never logged.
#include <string>

namespace engine {

class Settings {
public:
    // The run-time value if set, else the build default, else `fallback`.
    static std::string get(const std::string& key, const std::string& fallback = "");
    static int getInt(const std::string& key, int fallback);
    static void set(const std::string& key, const std::string& value);
    static void unset(const std::string& key);
    static void resetAll();
};

}  // namespace engine
