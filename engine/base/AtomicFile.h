#pragma once
#include <string>
#include <string_view>

namespace engine {

// Writes `data` to a temporary file beside `path` and renames it over `path`, so a reader
// (or a crash) never sees half a file. Logs and returns false on failure.
bool writeFileAtomically(const std::string& path, std::string_view data);

}  // namespace engine
