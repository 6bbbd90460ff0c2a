/*
 * Registers a label-measuring callback that runs layoutLabel with the library's font, and removes
 * it on destruction. The callback holds the font library by reference, so the library must outlive
 * this object.
 */
#include "desktop/core/render/TextMeasurer.h"

#include "desktop/core/render/TextLayout.h"
#include "engine/render/Label.h"

namespace desktop {

TextMeasurer::TextMeasurer(FontLibrary& fonts) {
    engine::Label::setMeasurer([&fonts](const engine::Label& label) {
        const TextBlock block = layoutLabel(label, fonts.fontFor(label, labelPixelSize(label)));
        return engine::Label::Measure{block.size, static_cast<int>(block.lines.size())};
    });
}

TextMeasurer::~TextMeasurer() { engine::Label::setMeasurer(nullptr); }

}  // namespace desktop
