#pragma once
// Whole-file reads and crash-safe whole-file writes.
#include <string>
#include <string_view>

namespace engine {

// Reads every byte of `path` into `data`; false (and `data` empty) when it cannot be read.
bool readWholeFile(const std::string& path, std::string& data);

// Writes `data` to a temporary file beside `path` and renames it over `path`, so a reader
// (or a crash) never sees half a file. Logs and returns false on failure.
bool writeFileAtomically(const std::string& path, std::string_view data);

}  // namespace engine
