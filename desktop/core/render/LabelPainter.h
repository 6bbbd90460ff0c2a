#pragma once
// Paints labels into pictures, once per look: the picture of a label is kept while the
// label's text, font, size, box and colour stay the same. The picture covers the content box
// plus a margin on every side, so glyphs that reach past their line (tall ascents, outlines)
// are not cut.
#include <string>
#include <unordered_map>

#include "desktop/core/render/FontLibrary.h"
#include "desktop/core/render/Image.h"

namespace engine {
class Label;
}

namespace desktop {

struct LabelPicture {
    Image image;
    float margin = 0.0f;  // in points around the content box
};

class LabelPainter {
public:
    explicit LabelPainter(FontLibrary& fonts) : fonts_(fonts) {}

    // Null for a label with nothing to show.
    const LabelPicture* pictureFor(const engine::Label& label);
    // Forgets pictures not asked for since the last call (called once a frame).
    void endFrame();
    std::size_t cachedCount() const { return pictures_.size(); }

private:
    struct Entry {
        LabelPicture picture;
        bool usedThisFrame = true;
    };
    LabelPicture paint(const engine::Label& label);

    FontLibrary& fonts_;
    std::unordered_map<std::string, Entry> pictures_;
};

}  // namespace desktop
