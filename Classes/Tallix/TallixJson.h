#pragma once
// Reading the configuration reply: absent keys, positions past the end and values of the
// wrong kind all read as null, and texts convert like the C library's atoi.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace TallixJson {

// Real replies nest three levels (reply, type list, entry). Parsing, logging and freeing a
// value each recurse once a level, so a reply much deeper than that is refused unread; 32
// leaves the format room to grow and keeps that recursion a few dozen frames deep.
constexpr size_t kMaxNesting = 32;

// True when no array or object in the text lies more than `limit` levels deep (brackets in
// strings do not count). Looks at the text only, so it is safe on any bytes.
bool nestedWithin(std::string_view text, size_t limit);

// The value under `key` of an object; null for anything else.
const nlohmann::json& field(const nlohmann::json& value, const std::string& key);
// The element at `index` of an array; null for anything else.
const nlohmann::json& element(const nlohmann::json& value, size_t index);
// A number's integer value (clamped to int); 0 for anything that is not a number.
int intValue(const nlohmann::json& value);
// The decimal conversion of a text (leading blanks, a sign, leading digits; clamped to int);
// 0 for a text without leading digits and for anything that is not a text.
int decimalOfText(const nlohmann::json& value);
// The value written out again for the log ("null" for a failed parse); never throws.
std::string dump(const nlohmann::json& value);

}  // namespace TallixJson
