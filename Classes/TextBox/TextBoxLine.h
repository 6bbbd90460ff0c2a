#pragma once
// The parts of one line of the older text box that stand on their own: the glyph grid of its
// text and its sound lists.
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/scene/Types.h"

namespace engine {
class Node;
}

class TextBoxLine {
public:
    static constexpr std::size_t kMaxTextBytes = 254;
    static constexpr float kColumnWidth = 20.0f;
    static constexpr float kRowHeight = 26.0f;
    static constexpr float kFontSize = 20.0f;
    static constexpr int kLastColumn = 20;

    struct Glyph {
        std::string text;
        engine::Vec2 position;
    };

    // The glyphs of `contents` and where each stands: rows of at most 21, 26 points apart,
    // downwards; a line break opens a new row unless it is at the start of one.
    static std::vector<Glyph> layout(const std::string& contents);

    // Adds one transparent white label a glyph to `holder`, tagged 1, 2, …; the glyph count.
    static int addGlyphLabels(engine::Node* holder, const std::string& contents);

    // Plays a line's "startSounds" or "endSounds": "ses" then "bgms", entries "1" to n.
    // True when anything was played.
    static bool playSounds(const engine::ValueMap& sounds);

    // The value under `key`, or a null value.
    static engine::Value find(const engine::ValueMap& map, const std::string& key);
};
