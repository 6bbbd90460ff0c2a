/*
 * Reads conversations out of a script file into plain structs, so the code that plays them needs
 * to know few of the keys. load decides once whether a conversation can be played and copies it
 * out; readLine then parses one numbered line per call and caches nothing. A missing main
 * dictionary refuses the conversation, whereas gaps within a line fall back to defaults or drop
 * just the incomplete character entry.
 */
#include "Common/TypewriterScript.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace Typewriter {
namespace {

// The pointer leads into the map itself and holds only while that map lives and keeps the entry.
// Null means the key is absent, which the helpers below turn into a default.
const engine::Value* find(const engine::ValueMap& map, const char* key) {
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

bool isMap(const engine::Value* value) { return value && value->getType() == engine::Value::Type::MAP; }

bool boolOr(const engine::ValueMap& map, const char* key, bool fallback) {
    const engine::Value* value = find(map, key);
    return value ? value->asBool() : fallback;
}

std::string stringOr(const engine::ValueMap& map, const char* key) {
    const engine::Value* value = find(map, key);
    return value ? value->asString() : std::string();
}

// Keeps an absent key apart from a stored false: TypewriterLayer carries its visible and name
// flags over from the previous line when the key is absent.
std::optional<bool> optionalBool(const engine::ValueMap& map, const char* key) {
    const engine::Value* value = find(map, key);
    if (!value) return std::nullopt;
    return value->asBool();
}

}  // namespace

std::optional<engine::ValueMap> TypewriterScript::load(const std::string& path, const std::string& key) {
    const engine::ValueMap file = engine::FileUtils::getValueMapFromFile(path);
    const engine::Value* script = find(file, key.c_str());
    if (!isMap(script)) {
        engine::log("TypewriterScript: \"%s\" has no conversation \"%s\"", path.c_str(), key.c_str());
        return std::nullopt;
    }
    const engine::ValueMap& map = script->mapRef();
    // TypewriterLayer calls mapRef on these two without a test, so both must be dictionaries
    // before a script is let through.
    for (const char* required : {"bgImage", "serifDic"}) {
        if (!isMap(find(map, required))) {
            engine::log("TypewriterScript: conversation \"%s\" has no \"%s\" dictionary", key.c_str(), required);
            return std::nullopt;
        }
    }
    const engine::ValueMap& lines = find(map, "serifDic")->mapRef();
    for (std::size_t n = 1; n <= lines.size(); ++n) {
        if (!isMap(find(lines, std::to_string(n).c_str())))
            engine::log("TypewriterScript: conversation \"%s\" has no line %zu; it shows empty", key.c_str(), n);
    }
    // Returned as a copy, since map refers into file, which ends with this function.
    return map;
}

ScriptLine TypewriterScript::readLine(const engine::ValueMap& serifDic, int number) {
    ScriptLine line;
    const engine::Value* value = find(serifDic, std::to_string(number).c_str());
    // A missing line yields an untouched ScriptLine, so the layer's visible and name flags stay as
    // they were.
    if (!isMap(value)) return line;
    const engine::ValueMap& map = value->mapRef();
    line.serif = stringOr(map, "serif");
    line.visibleFlag = optionalBool(map, "visibleFlag");
    line.nameFlag = optionalBool(map, "nameFlag");
    line.textBoxActionFlag = boolOr(map, "textBoxActionFlag", false);
    line.fadeFlag = boolOr(map, "fadeFlag", false);
    line.soundStart = readSound(map, "soundStart");
    line.soundEnd = readSound(map, "soundEnd");
    const std::pair<const char*, std::optional<CharacterEntry>*> entries[] = {
        {"character", &line.character}, {"partner01", &line.partner01}, {"partner02", &line.partner02}};
    // The speaker's type is taken apart from the full entry. A "character" that lacks, say,
    // "position" is dropped below as an entry, yet its name plate can still be shown.
    if (const engine::Value* speaker = find(map, "character"); isMap(speaker)) {
        const engine::Value* type = find(speaker->mapRef(), "characterType");
        line.speakerType = type ? type->asInt() : 0;
        line.speakerNameNone = boolOr(speaker->mapRef(), "nameNoneFlag", false);
    }
    for (const auto& [name, slot] : entries) {
        const engine::Value* entry = find(map, name);
        if (isMap(entry)) *slot = readCharacterEntry(entry->mapRef(), name);
    }
    return line;
}

// "bgm" is a dictionary of flag and type, while "se" is a plain number; either may be missing
// without affecting the other.
SoundCue TypewriterScript::readSound(const engine::ValueMap& line, const char* key) {
    SoundCue cue;
    const engine::Value* sound = find(line, key);
    if (!isMap(sound)) return cue;
    const engine::ValueMap& map = sound->mapRef();
    const engine::Value* bgm = find(map, "bgm");
    if (isMap(bgm)) {
        cue.musicFlag = boolOr(bgm->mapRef(), "flag", false);
        const engine::Value* type = find(bgm->mapRef(), "type");
        cue.musicType = type ? type->asInt() : 0;
    }
    if (const engine::Value* se = find(map, "se")) cue.effectType = se->asInt();
    return cue;
}

std::optional<CharacterEntry> TypewriterScript::readCharacterEntry(const engine::ValueMap& map, const char* name) {
    for (const char* required : {"position", "characterType", "actionStartType", "actionEndType"}) {
        if (!find(map, required)) {
            engine::log("TypewriterScript: \"%s\" without \"%s\"; the entry is left out", name, required);
            return std::nullopt;
        }
    }
    CharacterEntry entry;
    // The loop above has proved this key and the three other required ones present, so their
    // lookups are dereferenced unchecked.
    entry.position = find(map, "position")->asInt();
    entry.characterType = find(map, "characterType")->asInt();
    entry.body = stringOr(map, "illustTypeBody");
    entry.bodyFlag = boolOr(map, "illustTypeBodyFlag", false);
    entry.me = stringOr(map, "illustTypeMe");
    entry.meFlag = boolOr(map, "illustTypeMeFlag", false);
    entry.mayu = stringOr(map, "illustTypeMayu");
    entry.mayuFlag = boolOr(map, "illustTypeMayuFlag", false);
    entry.kuchi = stringOr(map, "illustTypeKuchi");
    entry.kuchiFlag = boolOr(map, "illustTypeKuchiFlag", false);
    entry.etc01 = boolOr(map, "illustTypeEtc01", false);
    entry.etc02 = boolOr(map, "illustTypeEtc02", false);
    entry.etc03 = boolOr(map, "illustTypeEtc03", false);
    entry.actionStartType = find(map, "actionStartType")->asInt();
    entry.actionEndType = find(map, "actionEndType")->asInt();
    if (const engine::Value* position2 = find(map, "position2")) entry.position2 = position2->asInt();
    entry.nameNoneFlag = boolOr(map, "nameNoneFlag", false);
    return entry;
}

std::vector<int> TypewriterScript::readCharacterTypes(const engine::ValueMap& script) {
    std::vector<int> types;
    const engine::Value* dic = find(script, "characterDic");
    if (!isMap(dic)) return types;
    const engine::ValueMap& map = dic->mapRef();
    // Keys are expected to run from 1 to the size. With keys 1 and 3 the size is 2, so 1 and 2 are
    // read and the second type becomes 0; key i thus stays at index i - 1.
    std::size_t count = map.size();
    if (count > kMaxCharacters) {
        engine::log("TypewriterScript: \"characterDic\" holds %zu characters; the first %zu are used", count,
                    kMaxCharacters);
        count = kMaxCharacters;
    }
    for (std::size_t i = 1; i <= count; ++i) {
        const engine::Value* type = find(map, std::to_string(i).c_str());
        types.push_back(type ? type->asInt() : 0);
    }
    return types;
}

}  // namespace Typewriter
