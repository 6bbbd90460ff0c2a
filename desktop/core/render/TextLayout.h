#pragma once
// Lays a label's text out with a real font: lines broken by engine::wrapText, as the headless
// estimate breaks them, so a label's content size follows the same rules with true glyph widths.
#include <string>
#include <vector>

#include "engine/scene/Types.h"

struct _TTF_Font;
using TTF_Font = _TTF_Font;

namespace engine {
class Label;
}

namespace desktop {

struct TextLine {
    std::string text;  // UTF-8, without the line break
    float width = 0.0f;
};

struct TextBlock {
    std::vector<TextLine> lines;
    engine::Size size;  // the label's content size
    float lineHeight = 0.0f;
};

// The pixel size a label's font is opened at.
int labelPixelSize(const engine::Label& label);
// Without a font the glyphs take the headless estimate's widths.
TextBlock layoutLabel(const engine::Label& label, TTF_Font* font);

}  // namespace desktop
