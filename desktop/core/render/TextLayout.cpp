/*
 * Turns a label's text into lines and a content size. wrapText picks the breaks from the advances
 * given by advanceOf, and layoutLabel copies out each line and tracks the widest.
 */
#include "desktop/core/render/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Label.h"
#include "engine/render/TextWrap.h"

namespace desktop {
namespace {
// fontSize matters only to the estimate; a real font answers at the size it was opened at, and a
// glyph without metrics takes no width.
float advanceOf(TTF_Font* font, uint32_t cp, float fontSize) {
    if (!font) return engine::estimatedAdvance(cp, fontSize);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return 0.0f;
    return static_cast<float>(advance);
}
}  // namespace

int labelPixelSize(const engine::Label& label) {
    // A size of 0.4 rounds to 0 and is raised to 1.
    return std::max(1, static_cast<int>(std::lround(label.getFontSize())));
}

TextBlock layoutLabel(const engine::Label& label, TTF_Font* font) {
    TextBlock block;
    block.lineHeight = label.getLineHeight();
    const engine::Size dims = label.getDimensions();
    const float fontSize = label.getFontSize();
    const std::string& text = label.getString();

    float widest = 0.0f;
    const auto spans =
        engine::wrapText(text, label.wrapWidth(), [&](uint32_t cp) { return advanceOf(font, cp, fontSize); });
    for (const engine::TextLineSpan& span : spans) {
        block.lines.push_back(TextLine{text.substr(span.begin, span.end - span.begin), span.width});
        widest = std::max(widest, span.width);
    }
    const auto lines = static_cast<float>(block.lines.size());
    // A dimension of 0 or less follows the text: three lines of height 20 give 60.
    block.size = engine::Size(dims.width > 0.0f ? dims.width : widest,
                              dims.height > 0.0f ? dims.height : lines * block.lineHeight);
    return block;
}

}  // namespace desktop
