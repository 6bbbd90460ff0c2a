/*
 * Turns the data of one conversation line into labels and sounds. addGlyphLabels takes its
 * positions from layout and leaves the labels transparent for the caller to reveal, while
 * playSounds reports whether something was started so that the caller can wait for it. Lookups go
 * through find, and nothing is kept between calls.
 */
#include "TextBox/TextBoxLine.h"

#include "Common/CommFunc.h"
#include "Common/Sounds.h"
#include "Common/Utf8Glyphs.h"
#include "engine/base/Log.h"
#include "engine/render/Label.h"
#include "engine/scene/Node.h"

namespace {

// Calls `entry` for the dictionaries "1" to n of `list`, in number order.
template <class Entry>
void forEachNumbered(const engine::ValueMap& list, Entry&& entry) {
    // The upper limit is the number of entries, so numbering must have no gaps: with only "1" and
    // "3" the limit is 2 and "3" is not reached.
    for (std::size_t i = 1; i <= list.size(); ++i) {
        const engine::Value item = TextBoxLine::find(list, std::to_string(i));
        if (item.getType() == engine::Value::Type::MAP) entry(item.asValueMap());
    }
}

}  // namespace

// A missing key gives a null value and adds nothing to the map. The result is a copy, so it stays
// valid after a temporary map is gone.
engine::Value TextBoxLine::find(const engine::ValueMap& map, const std::string& key) {
    const auto it = map.find(key);
    return it == map.end() ? engine::Value() : it->second;
}

std::vector<TextBoxLine::Glyph> TextBoxLine::layout(const std::string& contents) {
    std::vector<Glyph> glyphs;
    int column = 0;
    int row = 0;
    float rowOffset = 0.0f;
    for (std::string& glyph : common::Utf8Glyphs::split(contents, kMaxTextBytes)) {
        // Must be worked out before the text is moved into the list.
        const bool lineBreak = glyph == "\n" || glyph == "\r";
        glyphs.push_back({std::move(glyph), engine::Vec2(static_cast<float>(column) * kColumnWidth, -rowOffset)});
        ++column;
        // Columns 0 to kLastColumn fill a row. A line break takes a column as well, but ends the
        // row only from the second column on: in "a\n\nb" the first break ends row 0, the second
        // sits at column 0 of row 1, and b follows at column 1.
        if (column >= 2 && (column > kLastColumn || lineBreak)) {
            ++row;
            rowOffset = kRowHeight * static_cast<float>(row);
            column = 0;
        }
    }
    return glyphs;
}

int TextBoxLine::addGlyphLabels(engine::Node* holder, const std::string& contents) {
    const std::vector<Glyph> glyphs = layout(contents);
    int number = 0;
    for (const Glyph& glyph : glyphs) {
        ++number;
        engine::Label* label = engine::Label::createWithTTF(
            common::CommFunc::getMainFontConfig(common::CommFunc::kMainFont, kFontSize), glyph.text);
        if (!label || !holder) continue;
        label->setTag(number);
        label->setColor(engine::Color3B(255, 255, 255));
        label->setOpacity(0);
        label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        label->setPosition(glyph.position);
        holder->addChild(label);
        engine::log("%s, %d文字目", glyph.text.c_str(), number);
    }
    // Counts all glyphs, including those that got no label.
    return static_cast<int>(glyphs.size());
}

// The result is true only if a "play" entry was found; stopping alone does not count. Within an
// entry "play" wins over "stop".
bool TextBoxLine::playSounds(const engine::ValueMap& sounds) {
    bool played = false;
    const engine::Value ses = find(sounds, "ses");
    if (ses.getType() == engine::Value::Type::MAP) {
        forEachNumbered(ses.asValueMap(), [&](const engine::ValueMap& entry) {
            const engine::Value play = find(entry, "play");
            if (!play.isNull()) {
                const std::string file = common::Sounds::getSePath(play.asString().c_str()).asString();
                engine::log("効果音再生:%s", file.c_str());
                common::Sounds::playSE(file.c_str());
                played = true;
            } else if (!find(entry, "stop").isNull()) {
                // Stops all effects, including those started by earlier entries of the same list.
                common::Sounds::stopAllSe();
            }
        });
    }
    const engine::Value bgms = find(sounds, "bgms");
    if (bgms.getType() == engine::Value::Type::MAP) {
        forEachNumbered(bgms.asValueMap(), [&](const engine::ValueMap& entry) {
            const engine::Value play = find(entry, "play");
            if (!play.isNull()) {
                common::Sounds::stopBgm();
                common::Sounds::playBgm(common::Sounds::getBgmPath(play.asString().c_str()).asString().c_str(), true);
                played = true;
            } else if (!find(entry, "stop").isNull()) {
                common::Sounds::stopBgm();
            }
        });
    }
    return played;
}
