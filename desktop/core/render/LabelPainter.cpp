/*
 * Renders label text with SDL_ttf into cached pictures. pictureFor builds a key from the label's
 * look and calls paint on a miss; paint gets a font and a layout, then blends the lines one by one
 * into a transparent image. endFrame must run after the frame's drawing, since it may erase
 * pictures that were handed out earlier and resets the marks that pictureFor sets.
 */
#include "desktop/core/render/LabelPainter.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "desktop/core/render/Canvas.h"
#include "desktop/core/render/TextLayout.h"
#include "engine/render/Label.h"

namespace desktop {
namespace {
// A threshold for clean-up, not a hard limit: pictures used in the current frame stay even when
// there are more.
constexpr std::size_t kKeepAtMost = 512;

// Whatever paint or the layout takes from the label must be part of this key, or a change would go
// on showing the old picture. The node's colour and opacity are left out because drawLabel applies
// them as a tint.
std::string lookKey(const engine::Label& label) {
    const engine::Size dims = label.getDimensions();
    const engine::Color4B c = label.getTextColor();
    std::string key = label.getTTFConfig().fontFilePath;
    key += '\x1f';
    key += label.getString();
    char tail[160];
    std::snprintf(tail, sizeof tail, "\x1f%g|%g|%g|%g|%g|%d|%d|%d|%u,%u,%u,%u|%d",
                  static_cast<double>(label.getFontSize()), static_cast<double>(dims.width),
                  static_cast<double>(dims.height), static_cast<double>(label.getMaxLineWidth()),
                  static_cast<double>(label.getLineHeight()), static_cast<int>(label.getHorizontalAlignment()),
                  static_cast<int>(label.getVerticalAlignment()), label.getOutlineSize(), c.r, c.g, c.b, c.a,
                  label.usesTTF() ? 1 : 0);
    key += tail;
    return key;
}

// Blends a rendered line (white glyphs in an SDL surface) in the given colour onto the picture.
void blendLine(Image& into, SDL_Surface* glyphs, int left, int top, Rgba color) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const int ty = top + y;
        // Rows and columns outside the picture are skipped, so text that overflows the margin is
        // cut instead of writing out of bounds.
        if (ty < 0 || ty >= into.height()) continue;
        const auto* src = reinterpret_cast<const Rgba*>(static_cast<const unsigned char*>(rgba->pixels) +
                                                        static_cast<std::ptrdiff_t>(y) * rgba->pitch);
        Rgba* dst = into.row(ty);
        for (int x = 0; x < rgba->w; ++x) {
            const int tx = left + x;
            if (tx < 0 || tx >= into.width() || src[x].a == 0) continue;
            Rgba c = color;
            // Glyph coverage times colour alpha, rounded: coverage 128 with alpha 200 gives (25600
            // + 127) / 255 = 100.
            c.a = static_cast<uint8_t>((static_cast<unsigned>(src[x].a) * color.a + 127U) / 255U);
            blendOnto(dst[tx], c);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}
}  // namespace

const LabelPicture* LabelPainter::pictureFor(const engine::Label& label) {
    if (label.getString().empty()) return nullptr;
    const std::string key = lookKey(label);
    auto it = pictures_.find(key);
    // An empty picture is cached too, so a label without a font is not painted again each frame
    // while it stays in use.
    if (it == pictures_.end()) it = pictures_.emplace(key, Entry{paint(label), true}).first;
    it->second.usedThisFrame = true;
    return it->second.picture.image.empty() ? nullptr : &it->second.picture;
}

void LabelPainter::endFrame() {
    // Erasing has to come before the marks are reset, or every picture would look unused.
    if (pictures_.size() > kKeepAtMost) {
        std::erase_if(pictures_, [](const auto& entry) { return !entry.second.usedThisFrame; });
    }
    for (auto& [key, entry] : pictures_) entry.usedThisFrame = false;
}

LabelPicture LabelPainter::paint(const engine::Label& label) {
    LabelPicture out;
    TTF_Font* font = fonts_.fontFor(label, labelPixelSize(label));
    if (!font) return out;
    const TextBlock block = layoutLabel(label, font);
    const int outline = std::max(0, label.getOutlineSize());
    // Half the font size rounded up, plus the outline: size 25 with outline 2 gives 13 + 2 = 15. A
    // block 100.2 wide then needs 101 + 30 = 131 pixels.
    out.margin = std::ceil(label.getFontSize() * 0.5f) + static_cast<float>(outline);
    const int margin = static_cast<int>(out.margin);
    const int width = static_cast<int>(std::ceil(block.size.width)) + 2 * margin;
    const int height = static_cast<int>(std::ceil(block.size.height)) + 2 * margin;
    if (width <= 0 || height <= 0) return out;
    out.image = Image(width, height);

    const float textHeight = static_cast<float>(block.lines.size()) * block.lineHeight;
    float top = 0.0f;
    switch (label.getVerticalAlignment()) {
        case engine::TextVAlignment::TOP:
            break;
        case engine::TextVAlignment::CENTER:
            // Negative when the text is taller than its box: two lines of 30 in a box of 40 give
            // -10, so the text sticks out equally above and below.
            top = (block.size.height - textHeight) / 2.0f;
            break;
        case engine::TextVAlignment::BOTTOM:
            top = block.size.height - textHeight;
            break;
    }
    const engine::Color4B tc = label.getTextColor();
    const Rgba textColor{tc.r, tc.g, tc.b, tc.a};
    // Only the alpha of the rendered glyphs is used; blendLine supplies the colour, so the same
    // white serves for ring and text.
    const SDL_Color white{255, 255, 255, 255};
    // Centres the font's own height in the line: a line height of 30 with a font height of 36
    // gives -3.
    const float glyphTop = (block.lineHeight - static_cast<float>(TTF_FontHeight(font))) / 2.0f;

    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        const TextLine& line = block.lines[i];
        // An empty line draws nothing but keeps its height, because y is worked out from the
        // index.
        if (line.text.empty()) continue;
        float left = 0.0f;
        switch (label.getHorizontalAlignment()) {
            case engine::TextHAlignment::LEFT:
                break;
            case engine::TextHAlignment::CENTER:
                left = (block.size.width - line.width) / 2.0f;
                break;
            case engine::TextHAlignment::RIGHT:
                left = block.size.width - line.width;
                break;
        }
        const int x = margin + static_cast<int>(std::lround(left));
        // With margin 15, top 0, line height 30 and glyphTop -3, the second line starts at 15 + 27
        // = 42.
        const int y = margin + static_cast<int>(std::lround(top + static_cast<float>(i) * block.lineHeight + glyphTop));
        // The ring goes down first so that the text covers its middle. An outlined surface is
        // larger by the outline on each side, hence the shift up and left.
        if (outline > 0) {
            TTF_SetFontOutline(font, outline);
            if (SDL_Surface* ring = TTF_RenderUTF8_Blended(font, line.text.c_str(), white)) {
                blendLine(out.image, ring, x - outline, y - outline, Rgba{0, 0, 0, textColor.a});
                SDL_FreeSurface(ring);
            }
            // The font is shared through FontLibrary, so the outline must be switched off again,
            // or the text below and other labels of this size would be drawn with it.
            TTF_SetFontOutline(font, 0);
        }
        if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, line.text.c_str(), white)) {
            blendLine(out.image, glyphs, x, y, textColor);
            SDL_FreeSurface(glyphs);
        }
    }
    return out;
}

}  // namespace desktop
