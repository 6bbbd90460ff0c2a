/*
 * Breaks a label's string into lines and works out its content size from glyph widths. glyphsOf
 * splits the UTF-8 text into characters with their byte ranges, advanceOf gives each one's width,
 * and layoutLabel adds these up and cuts the original string at byte offsets, so a break never
 * falls inside a decoded character.
 */
#include "desktop/core/render/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Label.h"

namespace desktop {
namespace {
struct Glyph {
    uint32_t codePoint = 0;
    std::size_t offset = 0;
    std::size_t length = 1;
};

// Code points of UTF-8 text; a malformed byte counts as one character of its own.
std::vector<Glyph> glyphsOf(const std::string& text) {
    std::vector<Glyph> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        // A sequence cut off by the end of the text is taken as a single byte, which keeps the
        // reads below inside the string.
        if (i + len > text.size()) len = 1;
        uint32_t cp = len == 4 ? (c & 0x07U) : len == 3 ? (c & 0x0FU) : len == 2 ? (c & 0x1FU) : c;
        // Each following byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
        for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3FU);
        out.push_back(Glyph{cp, i, len});
        i += len;
    }
    return out;
}

float advanceOf(TTF_Font* font, uint32_t cp, float fontSize) {
    if (!font) return fontSize;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // A glyph whose metrics cannot be read takes no width but stays in the text.
    if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return 0.0f;
    return static_cast<float>(advance);
}
}  // namespace

int labelPixelSize(const engine::Label& label) {
    return std::max(1, static_cast<int>(std::lround(label.getFontSize())));
}

TextBlock layoutLabel(const engine::Label& label, TTF_Font* font) {
    TextBlock block;
    block.lineHeight = label.getLineHeight();
    const engine::Size dims = label.getDimensions();
    const float limit = dims.width > 0.0f ? dims.width : label.getMaxLineWidth();
    const float fontSize = label.getFontSize();
    const std::string& text = label.getString();

    TextLine line;
    std::size_t lineStart = 0;
    // Stores the bytes from lineStart up to `end` and resets the running line; the caller moves
    // lineStart on.
    auto closeLine = [&](std::size_t end) {
        line.text = text.substr(lineStart, end - lineStart);
        block.lines.push_back(std::move(line));
        line = TextLine{};
    };
    for (const Glyph& g : glyphsOf(text)) {
        if (g.codePoint == '\n') {
            closeLine(g.offset);
            lineStart = g.offset + g.length;
            continue;
        }
        const float w = advanceOf(font, g.codePoint, fontSize);
        // With a limit of 100 and glyphs 30 wide, the fourth would reach 120 and so opens a new
        // line. Requiring some width first lets a glyph wider than the limit stand alone instead
        // of leaving an empty line before it.
        if (limit > 0.0f && line.width > 0.0f && line.width + w > limit) {
            closeLine(g.offset);
            lineStart = g.offset;
        }
        line.width += w;
    }
    // Text ending in a line break gets a last empty line, while an empty string has no lines at
    // all.
    if (!text.empty()) closeLine(text.size());

    float widest = 0.0f;
    for (const TextLine& l : block.lines) widest = std::max(widest, l.width);
    const auto lines = static_cast<float>(block.lines.size());
    block.size = engine::Size(dims.width > 0.0f ? dims.width : widest,
                              dims.height > 0.0f ? dims.height : lines * block.lineHeight);
    return block;
}

}  // namespace desktop
