/*
 * Finds, opens and keeps the SDL_ttf fonts that labels are drawn with. The constructor starts
 * SDL_ttf and asks fontconfig for the fallback file; fontFor then tries the label's own file and
 * turns to the fallback when that gives no font. Both ways end in the shared map fonts_, which
 * also remembers failed opens. The library owns the fonts until its destructor, so callers must
 * not close them.
 */
#include "desktop/core/render/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "desktop/core/ContentBytes.h"
#include "desktop/core/render/SdlLibraries.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Label.h"

namespace desktop {

std::pair<std::string, int> findFontFile(const std::string& pattern) {
    if (!FcInit()) return {"", 0};
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) return {"", 0};
    // Both substitutions have to run before the match: they fill in the user's configuration and
    // the defaults that FcFontMatch relies on.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (!match) return {"", 0};
    std::pair<std::string, int> out{"", 0};
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        // The file string belongs to the match pattern, so it is copied before that pattern is
        // destroyed.
        out.first = reinterpret_cast<const char*>(file);
        int index = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) out.second = index;
    }
    FcPatternDestroy(match);
    return out;
}

FontLibrary::FontLibrary() {
    SdlLibraries::ensureTtf();
    std::tie(fallbackFile_, fallbackIndex_) = findFontFile(":lang=ja");
    if (fallbackFile_.empty()) engine::log("desktop: fontconfig found no font for Japanese text");
}

// Closing happens in the body, before the members go, so the bytes a content font reads from are
// still there.
FontLibrary::~FontLibrary() {
    for (auto& [key, open] : fonts_)
        if (open.font) TTF_CloseFont(open.font);
}

TTF_Font* FontLibrary::fontFor(const engine::Label& label, int pixelSize) {
    if (pixelSize < 1) pixelSize = 1;
    TTF_Font* font = nullptr;
    const std::string& path = label.getTTFConfig().fontFilePath;
    if (label.usesTTF() && !path.empty() && engine::FileUtils::isFileExist(path)) font = contentFont(path, pixelSize);
    if (!font) font = fallbackFont(pixelSize);
    if (!font && !warnedNoFont_) {
        warnedNoFont_ = true;
        engine::log("desktop: no font to draw labels with; labels stay blank");
    }
    return font;
}

// A null font is stored as well, so a file that fails is tried and logged once per pixel size, and
// fontFor goes on to the fallback.
TTF_Font* FontLibrary::contentFont(const std::string& path, int pixelSize) {
    const auto key = std::make_pair("content:" + path, pixelSize);
    if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second.font;

    // The data is read once per path and shared by its sizes; a failed read is kept as an empty
    // string and not repeated.
    auto& bytes = contentBytes_[path];
    if (!bytes) {
        auto read = readContentBytes(path);
        bytes = std::make_shared<const std::string>(read ? std::move(*read) : std::string());
    }
    // SDL_RWFromConstMem does not copy, and the open font goes on reading from the memory, so the
    // entry holds a share of the bytes.
    OpenFont open{bytes, nullptr};
    if (!bytes->empty()) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        if (rw) open.font = TTF_OpenFontRW(rw, 1, pixelSize);
    }
    if (!open.font)
        engine::log("desktop: font \"%s\" cannot be opened (%s); the fallback is used", path.c_str(), TTF_GetError());
    else
        TTF_SetFontKerning(open.font, 0);
    return fonts_.emplace(key, std::move(open)).first->second.font;
}

TTF_Font* FontLibrary::fallbackFont(int pixelSize) {
    if (fallbackFile_.empty()) return nullptr;
    const auto key = std::make_pair("file:" + fallbackFile_, pixelSize);
    if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second.font;
    OpenFont open;
    open.font = TTF_OpenFontIndex(fallbackFile_.c_str(), pixelSize, fallbackIndex_);
    if (!open.font)
        engine::log("desktop: fallback font \"%s\" cannot be opened: %s", fallbackFile_.c_str(), TTF_GetError());
    else
        TTF_SetFontKerning(open.font, 0);
    return fonts_.emplace(key, std::move(open)).first->second.font;
}

}  // namespace desktop
