#pragma once
// Where a label's text breaks into lines. The headless size estimate and the desktop runner's
// drawing both break through here, so they only differ in the glyph widths they pass in.
//
// Rules: "\n" always breaks. A line too wide for the limit breaks at its last break chance
// that fits: after a space (the spaces at the break are not drawn), after a hyphen, or
// beside a character of a script written without spaces (kana, kanji: any character from
// U+2E80 on). Never before closing punctuation or after opening punctuation. A word wider
// than the line alone is broken between characters. Spaces at the end of a line count for
// nothing.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct TextLineSpan {
    std::size_t begin = 0;  // byte offsets of the drawn text in the whole text
    std::size_t end = 0;
    float width = 0.0f;
};

using GlyphAdvance = std::function<float(uint32_t codePoint)>;

// `limit` 0 (or less) means no wrapping. Empty text has no lines; "a\n" has two.
std::vector<TextLineSpan> wrapText(const std::string& text, float limit, const GlyphAdvance& advance);

// The headless estimate of a glyph's width: Latin letters about half an em, the rest a full em.
float estimatedAdvance(uint32_t codePoint, float fontSize);

}  // namespace engine
