#pragma once
// Reads a content file's bytes through the engine's file lookup.
#include <optional>
#include <string>

#include "engine/base/FileUtils.h"

namespace desktop {

// The file's bytes, or nothing when it is missing (callers say what was missing).
inline std::optional<std::string> readContentBytes(const std::string& path) {
    if (path.empty() || !engine::FileUtils::isFileExist(path)) return std::nullopt;
    return engine::FileUtils::getStringFromFile(path);
}

}  // namespace desktop
