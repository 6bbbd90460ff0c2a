/*
 * Applies the text, font, size, alignment and colour properties of a layout to a Label.
 * applyProperty hands names outside its own list to NodeLoader and refuses nodes that are not
 * labels. Each branch parses the value first and calls the setter only on success, recording the
 * outcome in one flag. That flag leads to a single log message at the end, so a bad value leaves
 * the label as it was.
 */
#include "engine/layout/LabelLoader.h"

#include <nlohmann/json.hpp>

#include "engine/base/ContentFaults.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LayoutValues.h"

namespace engine {
namespace {

namespace lv = layout_values;

// The JSON value is compared directly, so a number, null or object equals none of the names and
// gives nullopt instead of throwing. Case matters: "Left" is refused.
std::optional<TextHAlignment> toHAlign(const nlohmann::json& value) {
    if (value == "left") return TextHAlignment::LEFT;
    if (value == "center") return TextHAlignment::CENTER;
    if (value == "right") return TextHAlignment::RIGHT;
    return std::nullopt;
}

std::optional<TextVAlignment> toVAlign(const nlohmann::json& value) {
    if (value == "top") return TextVAlignment::TOP;
    if (value == "center") return TextVAlignment::CENTER;
    if (value == "bottom") return TextVAlignment::BOTTOM;
    return std::nullopt;
}

}  // namespace

bool LabelLoader::applyProperty(Node* node, const std::string& name, const nlohmann::json& value,
                                const LayoutPropertyContext& context) {
    // "textColor" has no test of its own below: it is the final else. A name added here without a
    // branch would be parsed as a colour.
    static const char* const kOurs[] = {"text", "font", "fontSize", "dimensions", "hAlign", "vAlign", "textColor"};
    bool ours = false;
    for (const char* own : kOurs) ours = ours || name == own;
    if (!ours) return NodeLoader::applyProperty(node, name, value, context);

    // The context may come without a reader; log messages then use this placeholder.
    const std::string source = context.reader ? context.reader->getSourceName() : "<layout>";
    auto* label = dynamic_cast<Label*>(node);
    if (!label) {
        logContentFault(source, "LayoutReader: %s: property \"%s\" needs a label; skipped", source.c_str(),
                        name.c_str());
        return true;
    }
    bool good = true;
    if (name == "text") {
        const auto text = lv::toString(value);
        // The assignment inside the condition is intended: it records the outcome for the log at
        // the end and guards the setter. Empty text is valid.
        if ((good = text.has_value())) label->setString(*text);
    } else if (name == "font") {
        const auto font = lv::toString(value);
        if ((good = font.has_value() && !font->empty())) {
            // The current config is copied, changed and set again, so its other fields survive.
            // The size comes from the label itself, which carries over the size it reports at this
            // moment; the cast drops fractions, so 18.7 becomes 18.
            TTFConfig config = label->getTTFConfig();
            config.fontFilePath = *font;
            config.fontSize = static_cast<int>(label->getFontSize());
            label->setTTFConfig(config);
        }
    } else if (name == "fontSize") {
        const auto size = lv::toFloat(value);
        if ((good = size.has_value() && *size > 0.0f)) {
            // The TTF config holds a whole number, while the system font takes the float as given:
            // 18.7 is set as 18 in the first case and as 18.7 in the second.
            if (label->usesTTF()) {
                TTFConfig config = label->getTTFConfig();
                config.fontSize = static_cast<int>(*size);
                label->setTTFConfig(config);
            } else {
                label->setSystemFontSize(*size);
            }
        }
    } else if (name == "dimensions") {
        const auto size = lv::toSize(value, context.parentSize);
        if ((good = size.has_value())) label->setDimensions(size->width, size->height);
    } else if (name == "hAlign") {
        const auto align = toHAlign(value);
        if ((good = align.has_value())) label->setHorizontalAlignment(*align);
    } else if (name == "vAlign") {
        const auto align = toVAlign(value);
        if ((good = align.has_value())) label->setVerticalAlignment(*align);
    } else {
        const auto color = lv::toColor4(value);
        if ((good = color.has_value())) label->setTextColor(*color);
    }
    if (!good)
        logContentFault(source, "LayoutReader: %s: bad value of property \"%s\" of a Label; skipped", source.c_str(),
                        name.c_str());
    return true;
}

}  // namespace engine
