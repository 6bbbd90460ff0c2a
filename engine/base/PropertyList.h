#pragma once
// XML property lists: <plist> holding one dict or array of dict, array, string,
// integer, real, true, false, date and data (the last two read as their text).
//
// Reading never fails loudly: a missing or malformed document gives an empty result
// and one log line naming the file and what was wrong.
#include <cstddef>
#include <string>

#include "engine/base/Value.h"

namespace engine {

class PropertyList {
public:
    // Parses a document held in memory. On success `root` is the top value (a map or a
    // vector) and true comes back; otherwise `error` says what was wrong and `root` is null.
    // `size` bytes are read; the buffer needs no terminating zero.
    static bool parse(const char* data, std::size_t size, Value& root, std::string& error);

    // Reads a file whose top value must be a dict (resp. an array).
    static ValueMap readMapFromFile(const std::string& fullPath);
    static ValueVector readVectorFromFile(const std::string& fullPath);

    // The document text for a value; maps become dicts (keys in order), vectors arrays,
    // ints integers, floats and doubles reals, a null an empty string.
    static std::string toXml(const Value& root);
    // Writes the document atomically (a temporary file renamed over the target).
    static bool writeToFile(const Value& root, const std::string& fullPath);
};

}  // namespace engine
