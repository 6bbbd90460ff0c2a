#pragma once
// Reads content files for the render caches (pictures, sheets, fonts) through the file
// lookup of engine/base.
#include <optional>
#include <string>

#include "engine/base/Value.h"

namespace engine::content {

// The file's bytes, or nothing (with no log line: callers say what was missing).
std::optional<std::string> readBytes(const std::string& path);
bool exists(const std::string& path);
// A property-list dictionary; empty when missing or malformed.
ValueMap readValueMap(const std::string& path);
// The directory part of a content path, with its trailing slash ("" for none).
std::string directoryOf(const std::string& path);

// Until the shared file lookup is in place: the content root used for every path.
void setRoot(const std::string& root);
const std::string& root();

}  // namespace engine::content
