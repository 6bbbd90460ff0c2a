/*
 * Keeps a label's text settings and turns them into a content size and a line count. The factories
 * fill in the settings and finish with a setter that runs relayout, the one place where size and
 * line count are computed. Setters for text, font, box, wrap width and line height run it too, so
 * the size follows each of these changes at once. An installed measurer replaces the built-in
 * estimate for all labels.
 */
#include "engine/render/Label.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/ContentFaults.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/TextWrap.h"

namespace engine {
namespace {
// A function-local static is built on first use, so a measurer can be installed even during static
// initialisation elsewhere. It is empty until setMeasurer runs, and an empty one selects the
// estimate.
Label::Measurer& measurer() {
    static Label::Measurer installed;
    return installed;
}
}  // namespace

TTFConfig::TTFConfig(const std::string& path, float size, GlyphCollection glyphCollection, const char* custom,
                     bool useDistanceField, int outline)
    : fontFilePath(path),
      fontSize(static_cast<int>(size)),
      glyphs(glyphCollection),
      customGlyphs(custom),
      distanceFieldEnabled(useDistanceField),
      outlineSize(outline) {}

Label* Label::create() { return createAutoreleased<Label>(); }

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment alignment,
                            int maxLineWidth) {
    Label* label = create();
    if (!label) return nullptr;
    label->setTTFConfig(config);
    // Alignment and wrap width are written straight to the fields; setString comes last because
    // its relayout must see them.
    label->hAlign_ = alignment;
    label->maxLineWidth_ = static_cast<float>(std::max(0, maxLineWidth));
    label->setString(text);
    return label;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    // TTFConfig cuts the size to an int here, while createWithSystemFont keeps the fraction: 16.5
    // becomes 16 in one and stays 16.5 in the other.
    Label* label = createWithTTF(TTFConfig(fontFilePath, fontSize), text, hAlignment);
    if (!label) return nullptr;
    label->vAlign_ = vAlignment;
    label->setDimensions(dimensions.width, dimensions.height);
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    Label* label = create();
    if (!label) return nullptr;
    label->systemFont_ = font;
    label->fontSize_ = fontSize;
    label->hAlign_ = hAlignment;
    label->vAlign_ = vAlignment;
    label->dimensions_ = dimensions;
    label->setString(text);
    return label;
}

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Label::setTTFConfig(const TTFConfig& config) {
    ttfConfig_ = config;
    usesTTF_ = true;
    fontSize_ = static_cast<float>(config.fontSize);
    outlineSize_ = config.outlineSize;
    // Runs before the file check, so a label whose font is missing still gets a size.
    relayout();
    if (!FileUtils::isFileExist(config.fontFilePath)) {
        // Said once per file and content root: every label of a screen shares one font.
        logContentFault(config.fontFilePath, "Label: font file \"%s\" not found; a stand-in font is used",
                        config.fontFilePath.c_str());
        return false;
    }
    return true;
}

void Label::setString(const std::string& text) {
    text_ = text;
    relayout();
}

void Label::setSystemFontSize(float size) {
    fontSize_ = size;
    relayout();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(std::max(0.0f, width), std::max(0.0f, height));
    relayout();
}

void Label::setMaxLineWidth(float width) {
    maxLineWidth_ = std::max(0.0f, width);
    relayout();
}

void Label::setAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }

// Skips relayout: the estimate does not read the alignment.
void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    hAlign_ = h;
    vAlign_ = v;
}

void Label::setLineHeight(float height) {
    lineHeight_ = std::max(0.0f, height);
    relayout();
}

// Without a set height, 1.2 times the font size rounded up: size 12 gives 14.4, so 15.
float Label::getLineHeight() const { return lineHeight_ > 0.0f ? lineHeight_ : std::ceil(fontSize_ * 1.2f); }

void Label::enableOutline(const Color4B&, int size) {
    outlineSize_ = size;
    ttfConfig_.outlineSize = size;
}

float Label::wrapWidth() const { return dimensions_.width > 0.0f ? dimensions_.width : maxLineWidth_; }

void Label::setMeasurer(Measurer m) { measurer() = std::move(m); }

void Label::relayout() {
    if (measurer()) {
        // The measurer gets the label itself and reads its settings through the getters, so they
        // must be stored before relayout runs.
        const Measure m = measurer()(*this);
        lines_ = m.lines;
        setContentSize(m.size);
        return;
    }
    const float fontSize = fontSize_;
    const std::vector<TextLineSpan> lines =
        wrapText(text_, wrapWidth(), [fontSize](uint32_t cp) { return estimatedAdvance(cp, fontSize); });
    float widest = 0.0f;
    for (const TextLineSpan& line : lines) widest = std::max(widest, line.width);
    lines_ = static_cast<int>(lines.size());
    // A fixed width or height wins over the text on its own axis. Three lines of height 15 in a
    // 200 by 0 box give 200 by 45, even if the widest line is shorter.
    const float width = dimensions_.width > 0.0f ? dimensions_.width : widest;
    const float height = dimensions_.height > 0.0f ? dimensions_.height : static_cast<float>(lines_) * getLineHeight();
    setContentSize(Size(width, height));
}

}  // namespace engine
