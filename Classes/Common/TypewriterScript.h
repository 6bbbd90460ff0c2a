#pragma once
// Reads conversation scripts: the script of a key in a script file, its characters, and
// each line with its flags, sounds and character entries. Missing optional keys take
// their defaults; a script that cannot be played gives nothing, with a log line.
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace Typewriter {

// "soundStart" / "soundEnd": music changes only when the flag is set; an effect only above 0.
struct SoundCue {
    bool musicFlag = false;
    int musicType = 0;
    int effectType = 0;
};

// "character", "partner01" or "partner02" of a line.
struct CharacterEntry {
    int position = 0;
    int characterType = 0;
    std::string body;
    bool bodyFlag = false;
    std::string me;
    bool meFlag = false;
    std::string mayu;
    bool mayuFlag = false;
    std::string kuchi;
    bool kuchiFlag = false;
    bool etc01 = false;
    bool etc02 = false;
    bool etc03 = false;
    int actionStartType = 0;
    int actionEndType = 0;
    std::optional<int> position2;
    bool nameNoneFlag = false;
};

struct ScriptLine {
    std::string serif;
    // Sticky flags: only a line that has them changes them.
    std::optional<bool> visibleFlag;
    std::optional<bool> nameFlag;
    bool textBoxActionFlag = false;
    bool fadeFlag = false;
    SoundCue soundStart;
    SoundCue soundEnd;
    // The speaker's type and "nameNoneFlag", for the name plate (whenever "character" is there).
    std::optional<int> speakerType;
    bool speakerNameNone = false;
    std::optional<CharacterEntry> character;
    std::optional<CharacterEntry> partner01;
    std::optional<CharacterEntry> partner02;
};

class TypewriterScript {
public:
    // The script under `key` in the property list at `path`. Nothing, with a log line, when
    // the key is missing or the script has no "bgImage" or "serifDic" dictionary.
    static std::optional<engine::ValueMap> load(const std::string& path, const std::string& key);

    // Line `number` of a "serifDic"; a missing line reads as an empty one.
    static ScriptLine readLine(const engine::ValueMap& serifDic, int number);
    static SoundCue readSound(const engine::ValueMap& line, const char* key);
    // Nothing, with a log line, when a required key is missing.
    static std::optional<CharacterEntry> readCharacterEntry(const engine::ValueMap& entry, const char* name);
    // The types of "characterDic" entries "1" to "n"; at most kMaxCharacters.
    static std::vector<int> readCharacterTypes(const engine::ValueMap& script);

    static constexpr std::size_t kMaxCharacters = 4;
};

}  // namespace Typewriter
