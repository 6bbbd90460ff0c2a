#pragma once
// What the loaders share: the source name for log lines, reading a value and setting it (or
// logging a bad one), and finding the frames and pictures a layout names.
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/layout/NodeLoader.h"

namespace engine {

class SpriteFrame;

namespace loader_helpers {

// The layout being read, or "<layout>" outside a read.
const std::string& sourceOf(const LayoutPropertyContext& context);
void logBadValue(const LayoutPropertyContext& context, const char* kind, const std::string& name);
bool isOneOf(const std::string& name, std::initializer_list<const char*> names);

// Hands a parsed value to `set`, or logs the property as bad; always true (the name was known).
template <class T, class Set>
bool setParsed(const LayoutPropertyContext& context, const char* kind, const std::string& name,
               const std::optional<T>& parsed, Set&& set) {
    if (parsed)
        set(*parsed);
    else
        logBadValue(context, kind, name);
    return true;
}

// Adds a sheet's frames to the cache; false (logged) when the value is not a name.
bool loadSheet(const LayoutPropertyContext& context, const char* kind, const nlohmann::json& value);
// A frame of the cache, or null with one line: `...not found; <consequence>`.
SpriteFrame* findFrame(const LayoutPropertyContext& context, const std::string& name, const std::string& consequence);
// Why a picture the texture cache did not give is missing: "not found" (no such file) or
// "cannot be read" (the texture's own line has said why).
const char* pictureFault(const std::string& file);
// A frame showing a whole picture, or null with one line: `...not found; <consequence>` (or
// `...cannot be read; ...`).
SpriteFrame* pictureFrame(const LayoutPropertyContext& context, const std::string& file,
                          const std::string& consequence);

}  // namespace loader_helpers
}  // namespace engine
