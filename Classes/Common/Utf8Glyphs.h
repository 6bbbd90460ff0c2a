#pragma once
// Splits conversation text into its characters the way the text boxes lay them out: one
// entry a character, its length taken from the first byte (below 0x80: 1, up to 0xDF: 2,
// up to 0xEF: 3, else 4).
//
// The text boxes copy a line into a fixed buffer, so the walk is bounded: a text longer
// than `maxBytes` is cut at the last character boundary within it, an embedded NUL ends
// the text (as in the buffer), and a last character whose bytes run past the end is
// dropped instead of being read beyond it.
#include <cstddef>
#include <string>
#include <vector>

namespace common {

class Utf8Glyphs {
public:
    static std::vector<std::string> split(const std::string& text, std::size_t maxBytes);
    // The byte length the first byte announces.
    static std::size_t lengthFromLeadByte(unsigned char lead);
};

}  // namespace common
