/*
 * Cuts text into characters by their lead bytes alone; the bytes that follow are not checked.
 */
#include "Common/Utf8Glyphs.h"

#include <algorithm>

namespace common {

std::size_t Utf8Glyphs::lengthFromLeadByte(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead <= 0xDF) return 2;
    if (lead <= 0xEF) return 3;
    return 4;
}

std::vector<std::string> Utf8Glyphs::split(const std::string& text, std::size_t maxBytes) {
    const std::size_t terminator = text.find('\0');
    // Without a NUL, find gives npos, the largest size, which min ignores. "aé" with maxBytes 2
    // gives only "a": é needs two bytes and one is left.
    const std::size_t end = std::min({text.size(), maxBytes, terminator});
    std::vector<std::string> glyphs;
    std::size_t at = 0;
    while (at < end) {
        const std::size_t length = lengthFromLeadByte(static_cast<unsigned char>(text[at]));
        if (length > end - at) break;  // incomplete last character
        glyphs.push_back(text.substr(at, length));
        at += length;
    }
    return glyphs;
}

}  // namespace common
