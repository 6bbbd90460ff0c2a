#pragma once
// Fonts for labels: the content's font file when the content has it, else one fallback found
// through fontconfig that can show Japanese text. Fonts are opened once per file and pixel size.
#include <map>
#include <memory>
#include <string>
#include <utility>

struct _TTF_Font;
using TTF_Font = _TTF_Font;

namespace engine {
class Label;
}

namespace desktop {

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font the label is drawn with at a pixel size; null (logged once) when there is none.
    TTF_Font* fontFor(const engine::Label& label, int pixelSize);
    // The fallback font's file ("" when fontconfig found none).
    const std::string& fallbackFile() const { return fallbackFile_; }

private:
    struct OpenFont {
        std::shared_ptr<const std::string> bytes;  // a content font's data, alive while the font is
        TTF_Font* font = nullptr;
    };
    TTF_Font* contentFont(const std::string& path, int pixelSize);
    TTF_Font* fallbackFont(int pixelSize);

    std::string fallbackFile_;
    int fallbackIndex_ = 0;
    std::map<std::string, std::shared_ptr<const std::string>> contentBytes_;
    std::map<std::pair<std::string, int>, OpenFont> fonts_;
    bool warnedNoFont_ = false;
};

// The file and face index of a font that fontconfig finds for the pattern (such as ":lang=ja").
std::pair<std::string, int> findFontFile(const std::string& pattern);

}  // namespace desktop
