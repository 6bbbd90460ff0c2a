/*
 * Looks a key up in the run-time overrides, then in the compiled-in table, and gives the caller's
 * fallback when neither has it.
 */
#include "engine/base/Settings.h"

#include <map>

#include "engine/base/Value.h"
#include "rg_build_settings.h"

namespace engine {
namespace {
std::map<std::string, std::string>& overrides() {
    static std::map<std::string, std::string> m;
    return m;
}
}  // namespace

std::string Settings::get(const std::string& key, const std::string& fallback) {
    auto& o = overrides();
    if (auto it = o.find(key); it != o.end()) return it->second;
    for (const auto& [k, v] : detail::kBuildSettings)
        if (!k.empty() && k == key) return std::string(v);
    return fallback;
}

int Settings::getInt(const std::string& key, int fallback) {
    std::string v = get(key, "");
    // Empty text counts as unset here, even when it was set as an override.
    if (v.empty()) return fallback;
    // Text without leading digits gives 0, not `fallback`.
    return Value(v).asInt();
}

void Settings::set(const std::string& key, const std::string& value) { overrides()[key] = value; }
void Settings::unset(const std::string& key) { overrides().erase(key); }
void Settings::resetAll() { overrides().clear(); }

}  // namespace engine
