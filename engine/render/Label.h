#pragma once
// A text label. Headless, its content size is estimated from the text and font size
// (the desktop runner installs a measurer that lays the text out for real); both break
// lines at words through engine::wrapText.
#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

enum class GlyphCollection { DYNAMIC, NEHE, ASCII, CUSTOM };
enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TTFConfig {
    std::string fontFilePath;
    int fontSize = 12;
    GlyphCollection glyphs = GlyphCollection::DYNAMIC;
    const char* customGlyphs = nullptr;
    bool distanceFieldEnabled = false;
    int outlineSize = 0;

    TTFConfig() = default;
    // The size is truncated to an int (16.5 → 16).
    TTFConfig(const std::string& path, float size, GlyphCollection glyphCollection = GlyphCollection::DYNAMIC,
              const char* custom = nullptr, bool useDistanceField = false, int outline = 0);
};

class Label : public Node {
public:
    static Label* create();
    // A font file missing from the content is logged; the label still works (the runner
    // draws it with a stand-in font).
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment alignment = TextHAlignment::LEFT, int maxLineWidth = 0);
    static Label* createWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    // A label of a platform font by name (no file needed).
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    bool init() override;

    // Always takes the configuration; false (and a log line) when the font file is missing.
    bool setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return ttfConfig_; }
    bool usesTTF() const { return usesTTF_; }
    const std::string& getSystemFontName() const { return systemFont_; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // The size the label was made with (a layout's size as given; a TTF config's int size).
    float getFontSize() const { return fontSize_; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return fontSize_; }

    // Width 0 means no wrap, height 0 a free height.
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    void setAlignment(TextHAlignment h);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(hAlign_, v); }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    // 0 means the font's own line height.
    void setLineHeight(float height);
    float getLineHeight() const;
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    void enableOutline(const Color4B& color, int size);
    int getOutlineSize() const { return outlineSize_; }

    // The width lines wrap at: the label's width, else its maximum line width (0: no wrap).
    float wrapWidth() const;
    // Lines after wrapping (as the estimate or the installed measurer broke them, both
    // through engine::wrapText).
    int getStringNumLines() const { return lines_; }

    // Installed by the desktop runner: returns the laid-out size and line count.
    struct Measure {
        Size size;
        int lines = 1;
    };
    using Measurer = std::function<Measure(const Label&)>;
    static void setMeasurer(Measurer measurer);

    const char* getDescription() const override { return "Label"; }

private:
    void relayout();

    TTFConfig ttfConfig_;
    bool usesTTF_ = false;
    std::string systemFont_;
    std::string text_;
    float fontSize_ = 12.0f;
    Size dimensions_;
    float maxLineWidth_ = 0.0f;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    float lineHeight_ = 0.0f;
    Color4B textColor_ = Color4B::WHITE;
    int outlineSize_ = 0;
    int lines_ = 1;
};

}  // namespace engine
