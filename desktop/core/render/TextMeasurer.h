#pragma once
// While it lives, labels measure their text with the runner's fonts (engine::Label's measurer).
#include "desktop/core/render/FontLibrary.h"

namespace desktop {

class TextMeasurer {
public:
    explicit TextMeasurer(FontLibrary& fonts);
    ~TextMeasurer();
    TextMeasurer(const TextMeasurer&) = delete;
    TextMeasurer& operator=(const TextMeasurer&) = delete;
};

}  // namespace desktop
