#pragma once
// The text of an XML element as the property-list reader takes it: references decoded, line
// ends folded to LF, and nothing let through that is not a character of well-formed UTF-8
// (no NUL, no lone surrogate, nothing past U+10FFFF), so a string is never cut or broken.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::xmltext {

struct Fault {
    std::size_t at = 0;  // byte position in the raw text
    std::string what;
};

// Appends `raw` to `out`: character data when `literal` is false (the five named entities and
// numeric references are decoded; anything else after '&' stays as it is), CDATA when true.
// False, with `fault` set, at the first byte or reference that is not a character of text.
bool append(std::string_view raw, bool literal, std::string& out, Fault& fault);

}  // namespace engine::xmltext
