#pragma once
// Reads a content file's bytes for the runner's own decoders (pictures, fonts, sounds).
#include <optional>
#include <string>

namespace desktop {

// Nothing, without a log line, when the content has no such file (callers say what was missing).
std::optional<std::string> readContentBytes(const std::string& path);

}  // namespace desktop
