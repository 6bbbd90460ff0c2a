// The sample content pack: every file loads and every cross reference between files holds.
// Files other areas add later (dialog sheets) are checked once present.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

namespace fs = std::filesystem;

// The file checks use this path directly while the engine's readers use the content root set in
// SetUp, so both must name the same folder.
const fs::path kRoot = RG_TEST_CONTENT;

// Small readers that let the tests chain lookups through records. An absent key gives the null
// value instead of an exception, and the tests rely on a null value acting as an empty map or list
// when they look further into it.
class ContentCheckTest : public ::testing::Test {
protected:
    void SetUp() override { engine::FileUtils::setContentRoot(RG_TEST_CONTENT); }

    static bool exists(const std::string& path) { return fs::is_regular_file(kRoot / path); }
    static ValueMap mapOf(const std::string& path) { return engine::FileUtils::getValueMapFromFile(path); }
    static ValueVector vectorOf(const std::string& path) { return engine::FileUtils::getValueVectorFromFile(path); }
    // The result refers into the given map, or to the shared null value, so the map must live as
    // long as the result is used.
    static const Value& at(const ValueMap& m, const std::string& key) {
        auto it = m.find(key);
        return it == m.end() ? Value::Null : it->second;
    }
    static bool has(const ValueMap& m, const std::string& key) { return m.count(key) != 0; }

    // The frame names of a sheet; empty when the sheet is missing.
    static std::set<std::string> framesOf(const std::string& sheet) {
        std::set<std::string> names;
        // Kept in a local because the loop walks a reference into it; a temporary inside the loop
        // header could be gone before the first step.
        const ValueMap document = mapOf(sheet);
        for (const auto& [name, frame] : at(document, "frames").mapRef()) names.insert(name);
        return names;
    }

    // Returned by value: the document is a temporary that ends with this statement, so the list
    // has to be copied out.
    static ValueVector forms() { return at(mapOf("gameInfo/AllCharacters.plist"), "MainCharacters").asValueVector(); }
    static std::map<std::string, ValueMap> formsByKey() {
        std::map<std::string, ValueMap> out;
        // A repeated key overwrites the earlier form, which makes the map smaller than the list.
        // The uniqueness check compares the two sizes.
        for (const Value& f : forms()) out[at(f.mapRef(), "key").asString()] = f.mapRef();
        return out;
    }
};

// Width and height from a PNG header.
bool pngSize(const fs::path& file, uint32_t& w, uint32_t& h) {
    std::ifstream in(file, std::ios::binary);
    // 24 bytes are enough: the 8 byte signature, the first chunk's length and type at 4 bytes
    // each, then width and height. A shorter file fails the read, and on failure w and h are left
    // untouched.
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), head.begin())) return false;
    auto be32 = [&](size_t at) {
        // PNG stores the high byte first, so 00 00 01 02 gives 258. Each shifted byte is widened
        // to unsigned before its shift, as a high byte of 128 or more would not fit a signed int.
        return uint32_t{head[at]} << 24 | uint32_t{head[at + 1]} << 16 | uint32_t{head[at + 2]} << 8 | head[at + 3];
    };
    w = be32(16);
    h = be32(20);
    return true;
}

// An empty result counts as a failed load. The files are split by what stands at their root, a
// dictionary or a list, because each kind has its own reader.
TEST_F(ContentCheckTest, EveryPropertyListLoads) {
    for (const char* path : {"gameInfo/AllCharacters.plist", "gameInfo/EnemyAdventProbability.plist",
                             "gameInfo/ItemInfos.plist", "text/items.plist", "apps.plist"}) {
        EXPECT_FALSE(mapOf(path).empty()) << path;
    }
    for (const char* path : {"gameInfo/PicBookEnemyCharacter.plist", "gameInfo/Quest.plist"}) {
        EXPECT_FALSE(vectorOf(path).empty()) << path;
    }
}

TEST_F(ContentCheckTest, EverySheetFitsItsPicture) {
    int sheets = 0;
    // The walk covers all subfolders, so a new sheet is checked without being listed here.
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / "ccbResources")) {
        if (entry.path().extension() != ".plist") continue;
        const std::string rel = fs::relative(entry.path(), kRoot).string();
        const ValueMap sheet = mapOf(rel);
        // Property lists of other kinds share these folders and are passed over; only sheets have
        // both sections.
        if (!has(sheet, "frames") || !has(sheet, "metadata")) continue;
        ++sheets;
        const ValueMap& meta = at(sheet, "metadata").mapRef();
        // The frame strings are parsed below in one fixed shape, so the format number is pinned
        // first.
        EXPECT_EQ(at(meta, "format").asInt(), 2) << rel;
        // The picture's name is relative to the folder of its sheet, not to the content root.
        const fs::path texture = entry.path().parent_path() / at(meta, "textureFileName").asString();
        uint32_t w = 0, h = 0;
        // Ends the test on a missing or unreadable picture, since the bounds below would otherwise
        // be compared with 0 by 0.
        ASSERT_TRUE(pngSize(texture, w, h)) << rel << ": no picture " << texture;
        // The closing brace is added in the comparison; a picture of 512 by 256 must be recorded
        // as "{512,256}".
        const std::string size = std::string("{").append(std::to_string(w)).append(",").append(std::to_string(h));
        EXPECT_EQ(at(meta, "size").asString(), size + "}") << rel;
        for (const auto& [name, frame] : at(sheet, "frames").mapRef()) {
            int x, y, fw, fh;
            // A result of 4 means all four numbers were read, as in "{{2,2},{60,40}}". The closing
            // braces after the last number do not affect the count.
            ASSERT_EQ(
                std::sscanf(at(frame.mapRef(), "frame").asString().c_str(), "{{%d,%d},{%d,%d}}", &x, &y, &fw, &fh), 4)
                << rel << " " << name;
            // The signs are tested first, so the casts to unsigned only ever see sums that are not
            // negative. At x 500, a frame 20 wide ends at 520 and fails on a picture 512 wide.
            EXPECT_TRUE(x >= 0 && y >= 0 && fw > 0 && fh > 0 && uint32_t(x + fw) <= w && uint32_t(y + fh) <= h)
                << rel << " " << name;
        }
    }
    // Keeps the test from passing on a folder where the walk found few sheets or none.
    EXPECT_GT(sheets, 10);
}

TEST_F(ContentCheckTest, TheEngineReadsTheGeneratedSheets) {
    auto* cache = engine::SpriteFrameCache::getInstance();
    // Capture has to start before the sheets are loaded, or their complaints would be missed.
    engine::Log::startCapture();
    cache->addSpriteFramesWithFile("ccbResources/MainGame/Status.plist");
    cache->addSpriteFramesWithFile("ccbResources/MainGame/MainCharacter/level3_3b.plist");
    for (const char* name : {"portrait/status_7d.png", "LevelNum/level07.png", "lv3b_03.png", "text/lv3b_03.png"}) {
        engine::SpriteFrame* frame = cache->getSpriteFrameByName(name);
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_GT(frame->getRect().size.width, 0) << name;
    }
    EXPECT_FALSE(engine::Log::capturedContains("SpriteFrameCache")) << "no complaint about the sheets";
    // Looked up after the log check, so that nothing logged about the absent frame can fail that
    // check.
    EXPECT_EQ(cache->getSpriteFrameByName("text/lv3b_02.png"), nullptr) << "form 3b has two bubbles only";
}

TEST_F(ContentCheckTest, FormsAndTheLevelRoad) {
    const auto byKey = formsByKey();
    // The map has one entry per distinct key, so equal sizes mean that no key is repeated.
    ASSERT_EQ(byKey.size(), forms().size()) << "form keys are unique";
    std::set<int> numbers, levels;
    std::set<std::string> methods, endings, clears;
    // These flags record that the pack contains each variant at least once; they are judged
    // together after the loop.
    bool talkBefore = false, afterAnime = false, textBoxWithoutAfterAnime = false, levelZero = false;
    for (const Value& f : forms()) {
        const ValueMap& form = f.mapRef();
        const std::string key = at(form, "key").asString();
        for (const char* required : {"no", "level", "key", "name"}) EXPECT_TRUE(has(form, required)) << key;
        EXPECT_TRUE(numbers.insert(at(form, "no").asInt()).second) << "number of " << key << " is unique";
        const int level = at(form, "level").asInt();
        levels.insert(level);
        levelZero |= level == 0;
        // A form without game data has its number, level and required fields checked, and nothing
        // beyond that.
        if (!has(form, "MainGameInfos")) continue;
        const ValueMap& info = at(form, "MainGameInfos").mapRef();
        for (const char* required :
             {"statusSpriteFramePath", "evolutionNecessaryPoint", "evolutionDeterminationMethod"}) {
            EXPECT_TRUE(has(info, required)) << key << " " << required;
        }
        EXPECT_GT(at(info, "evolutionNecessaryPoint").asInt(), 0) << key;
        const std::string method = at(info, "evolutionDeterminationMethod").asString();
        methods.insert(method);
        talkBefore |= at(info, "evolutionOfTalkBefore").asBool();
        EXPECT_TRUE(has(form, "PicBookInfos")) << key << ": a form the player reaches has picture-book data";

        const ValueVector candidates = at(info, "evolutionCandidate").asValueVector();
        for (const Value& c : candidates) {
            const std::string next = at(c.mapRef(), "characterKey").asString();
            // Stops here on an unknown key, because the at() calls that follow would throw.
            ASSERT_TRUE(byKey.count(next)) << key << " evolves into unknown form " << next;
            // An evolution climbs exactly one level: from level 3 only to forms of level 4.
            EXPECT_EQ(at(byKey.at(next), "level").asInt(), level + 1) << key << " -> " << next;
            EXPECT_TRUE(has(byKey.at(next), "MainGameInfos")) << next;
        }
        if (method == "CHOICES" || method == "CHOICE_TALK") {
            // The question's two buttons answer 0 and 1; each answer picks exactly one form.
            for (int answer : {0, 1}) {
                int matches = 0;
                // Each candidate adds 1 when its condition equals the answer and 0 otherwise; one
                // without a condition never matches.
                for (const Value& c : candidates)
                    matches += has(c.mapRef(), "condition") && at(c.mapRef(), "condition").asInt() == answer;
                EXPECT_EQ(matches, 1) << key << " answer " << answer;
            }
            // With one match for each answer, a size of two rules out any candidate that no answer
            // could pick.
            EXPECT_EQ(candidates.size(), 2u) << key;
        } else {
            // The only other method allowed, so a misspelt name fails here.
            ASSERT_EQ(method, "POINT") << key;
        }
        if (method == "CHOICE_TALK") {
            EXPECT_TRUE(exists(at(info, "evolutionImagePath").asString())) << key;
        }
        // A form judged by points with nothing to evolve into is the end of a road, so it has to
        // say how the game is cleared and which ending it shows.
        if (method == "POINT" && candidates.empty()) {
            const std::string clear = at(info, "gameClear").asString();
            ASSERT_TRUE(clear == "SCENE" || clear == "TEXT_BOX") << key;
            clears.insert(clear);
            const std::string ending = at(info, "endingKey").asString();
            EXPECT_TRUE(ending == "gameclear_7a" || ending == "gameclear_7b" || ending == "gameclear_7c" ||
                        ending == "gameclear_7d")
                << key;
            // Four names are allowed and none may repeat, so the count of four after the loop
            // proves that each ending is used exactly once.
            EXPECT_TRUE(endings.insert(ending).second) << ending << " is used once";
            // The presence of the key chooses the flag, whatever its value, so the pack must hold
            // a text box ending of both sorts.
            if (clear == "TEXT_BOX")
                (has(info, "gameClearTalkAfterAnime") ? afterAnime : textBoxWithoutAfterAnime) = true;
        } else {
            // Covers the forms that are not an end: a choice form without candidates would leave
            // the player stuck.
            EXPECT_FALSE(candidates.empty()) << key << " has no way on";
        }
    }
    // Comparing whole sets demands that every method occurs somewhere and that no other one does.
    EXPECT_EQ(methods, (std::set<std::string>{"POINT", "CHOICES", "CHOICE_TALK"}));
    EXPECT_EQ(clears, (std::set<std::string>{"SCENE", "TEXT_BOX"}));
    EXPECT_EQ(endings.size(), 4u);
    EXPECT_TRUE(talkBefore && afterAnime && textBoxWithoutAfterAnime && levelZero);
    EXPECT_GE(levels.size(), 8u) << "level 0 and at least seven levels";

    // Every form is reachable from the first one.
    std::set<std::string> reached{"1"};
    // Keys found but not yet followed. The walk starts at form "1", and at() throws if there is no
    // such form.
    std::vector<std::string> todo{"1"};
    while (!todo.empty()) {
        // The reference points into the form map, not into the list, so it stays valid after the
        // pop.
        const ValueMap& form = byKey.at(todo.back());
        todo.pop_back();
        for (const Value& c : at(at(form, "MainGameInfos").mapRef(), "evolutionCandidate").vectorRef()) {
            const std::string next = at(c.mapRef(), "characterKey").asString();
            // A key is queued only when first seen, so forms shared by several roads are followed
            // once and a loop in the data could not keep the walk going.
            if (reached.insert(next).second) todo.push_back(next);
        }
    }
    for (const auto& [key, form] : byKey) {
        // Forms without game data are left out, since no road has to lead to them.
        if (has(form, "MainGameInfos")) {
            EXPECT_TRUE(reached.count(key)) << key << " cannot be reached";
        }
    }
}

TEST_F(ContentCheckTest, EveryFrameAndPictureARecordNamesExists) {
    const std::set<std::string> status = framesOf("ccbResources/MainGame/Status.plist");
    EXPECT_TRUE(status.count("exp_bar.png"));
    for (const Value& f : forms()) {
        const ValueMap& form = f.mapRef();
        const std::string key = at(form, "key").asString();
        const int level = at(form, "level").asInt();
        // Level 0 has neither a number picture nor a picture in this folder, so it is not asked
        // for them.
        if (level >= 1) {
            char digits[32];
            // Two digits with a leading zero: level 7 gives "LevelNum/level07.png".
            std::snprintf(digits, sizeof digits, "LevelNum/level%02d.png", level);
            EXPECT_TRUE(status.count(digits)) << digits;
            EXPECT_TRUE(exists("ccbResources/TextBox/Characters/hati/lv" + std::to_string(level) + ".png")) << level;
        }
        if (has(form, "MainGameInfos")) {
            EXPECT_TRUE(status.count(at(at(form, "MainGameInfos").mapRef(), "statusSpriteFramePath").asString()))
                << key;
            // The path is put together from level and key: form 3b of level 3 has
            // "level3_3b.plist", with the frames "lv3b_00.png" to "lv3b_03.png".
            const std::string sheet =
                "ccbResources/MainGame/MainCharacter/level" + std::to_string(level) + "_" + key + ".plist";
            const std::set<std::string> frames = framesOf(sheet);
            for (int n = 0; n <= 3; ++n) {
                EXPECT_TRUE(frames.count("lv" + key + "_0" + std::to_string(n) + ".png")) << sheet << " frame " << n;
            }
        }
        if (has(form, "TalkInfos")) {
            const ValueMap& talk = at(form, "TalkInfos").mapRef();
            EXPECT_TRUE(exists("ccbResources/TextBox/Characters/" + at(talk, "characterPath").asString())) << key;
        }
    }
    // Held in a local for the length of the loop, which reads the list by reference.
    const ValueMap characters = mapOf("gameInfo/AllCharacters.plist");
    for (const Value& s : at(characters, "SubCharacters").vectorRef()) {
        const ValueMap& talk = at(s.mapRef(), "TalkInfos").mapRef();
        // A sub character may have no talk data, and then no picture is required.
        if (!talk.empty()) {
            EXPECT_TRUE(exists("ccbResources/TextBox/Characters/" + at(talk, "characterPath").asString()));
        }
    }
    for (const Value& p : vectorOf("gameInfo/PicBookEnemyCharacter.plist")) {
        const std::string kind = at(p.mapRef(), "key").asString();
        const std::set<std::string> frames = framesOf("ccbResources/MainGame/EnemyCharacter/" + kind + ".plist");
        // The number follows the kind directly, without a separator, as in "nomal_a00.png".
        for (const char* n : {"00", "01", "02"}) EXPECT_TRUE(frames.count(kind + n + ".png")) << kind << n;
    }
    // The picture book names a prey's icon, name and detail picture after its rarity and number.
    const std::set<std::string> icons = framesOf("ccbResources/PicBookDialog/PicBookEnemyIcons.plist");
    for (const Value& p : vectorOf("gameInfo/PicBookEnemyCharacter.plist")) {
        const ValueMap& prey = p.mapRef();
        const std::string kind = at(prey, "key").asString();
        const std::string rarity = at(prey, "rarity").asString();
        const int no = at(prey, "no").asInt();
        char icon[64], name[96], detail[128];
        // The padding differs between the three names: for number 7 the icon and the detail
        // picture use "no07", the name picture "no7". Changing one format means renaming its
        // files.
        std::snprintf(icon, sizeof icon, "%s_icon_no%02d.png", rarity.c_str(), no);
        std::snprintf(name, sizeof name, "ccbResources/PicBookDialog/EnemyDetail/Name/name_no%d.png", no);
        std::snprintf(detail, sizeof detail, "ccbResources/PicBookDialog/EnemyDetail/Character/%s_no%02d.png",
                      rarity.c_str(), no);
        EXPECT_TRUE(icons.count(icon)) << kind << ": no icon " << icon;
        EXPECT_TRUE(exists(name)) << kind << ": no name picture " << name;
        EXPECT_TRUE(exists(detail)) << kind << ": no detail picture " << detail;
    }
    // Only these two rarities need a lock icon; none is demanded for "nomal".
    for (const char* rarity : {"rare", "sp_rare"}) {
        EXPECT_TRUE(icons.count(std::string("enemy_") + rarity + "_icon_lock.png")) << rarity;
    }
    const std::set<std::string> menus = framesOf("ccbResources/MainGame/Menus.plist");
    // One picture for each decimal digit, so that any number can be put together from them.
    for (int n = 0; n <= 9; ++n) EXPECT_TRUE(menus.count("Advent/Num/emerge_nb" + std::to_string(n) + ".png")) << n;
    for (int n = 0; n <= 2; ++n) EXPECT_TRUE(menus.count("ExpItem/exp_item0" + std::to_string(n) + ".png")) << n;
    for (const char* picture : {"ccbResources/spacer.png", "ccbResources/MainGame/EnemyCharacter/effect.png"}) {
        EXPECT_TRUE(exists(picture)) << picture;
    }
}

TEST_F(ContentCheckTest, FramesInSheetsOfOtherAreasOnceTheyExist) {
    const std::set<std::string> plates = framesOf("ccbResources/TextBox/TextBox.plist");
    // An empty set stands for a sheet that is not there yet, and the test then passes without
    // looking at the records.
    if (!plates.empty()) {
        const ValueMap all = mapOf("gameInfo/AllCharacters.plist");
        for (const char* list : {"MainCharacters", "SubCharacters"}) {
            for (const Value& e : at(all, list).vectorRef()) {
                const ValueMap& talk = at(e.mapRef(), "TalkInfos").mapRef();
                if (!talk.empty()) {
                    // The record's name goes into the message because sub characters are walked
                    // here too, and this list is not checked for keys.
                    EXPECT_TRUE(plates.count(at(talk, "nameBoxPath").asString())) << at(e.mapRef(), "name").asString();
                }
            }
        }
    }
    const std::set<std::string> items = framesOf("ccbResources/ItemDialog/ItemDialog.plist");
    if (!items.empty()) {
        // The loop holds the returned map itself, so its entries stay valid to the end.
        for (const auto& [type, item] : mapOf("gameInfo/ItemInfos.plist")) {
            EXPECT_TRUE(items.count(at(item.mapRef(), "frame_path").asString())) << "item " << type;
        }
    }
}

TEST_F(ContentCheckTest, PreyAndTheirAppearance) {
    std::map<std::string, std::string> rarity;
    std::set<int> numbers;
    for (const Value& p : vectorOf("gameInfo/PicBookEnemyCharacter.plist")) {
        const ValueMap& prey = p.mapRef();
        const std::string key = at(prey, "key").asString();
        const std::string r = at(prey, "rarity").asString();
        ASSERT_TRUE(r == "nomal" || r == "rare" || r == "sp_rare") << key;
        // emplace refuses a key that is already there, so a repeated prey is reported and keeps
        // its first rarity.
        EXPECT_TRUE(rarity.emplace(key, r).second) << key << " is unique";
        EXPECT_TRUE(numbers.insert(at(prey, "no").asInt()).second) << key;
        // The drop count is graded by the kind key, so key and rarity must agree.
        const bool spRare = key.find("sp_rare") != std::string::npos;
        // "sp_rare" also contains "rare", so the longer name is looked for first and excluded
        // here; without that, an "sp_rare" key would count as both.
        const bool rare = !spRare && key.find("rare") != std::string::npos;
        EXPECT_EQ(r, spRare ? "sp_rare" : (rare ? "rare" : "nomal")) << key;
        EXPECT_LE(key.size(), 93u);
    }
    EXPECT_TRUE(rarity.count("nomal_a")) << "the fallback kind";
    // The lambda gathers the rarities in use; each of the three needs at least one prey.
    EXPECT_EQ((std::set<std::string>{"nomal", "rare", "sp_rare"}), [&] {
        std::set<std::string> s;
        for (auto& [k, r] : rarity) s.insert(r);
        return s;
    }());

    const ValueMap advent = mapOf("gameInfo/EnemyAdventProbability.plist");
    // The fallback kind counts as appearing from the start, so it needs no entry in any level's
    // list.
    std::set<std::string> appearing{"nomal_a"};
    for (const auto& [level, list] : advent) {
        float sum = 0;
        for (const Value& c : list.vectorRef()) {
            const std::string kind = at(c.mapRef(), "enemyCharacterKey").asString();
            EXPECT_TRUE(rarity.count(kind)) << level << " names unknown prey " << kind;
            sum += at(c.mapRef(), "probability").asFloat();
            // An entry with probability 0 names a prey without ever bringing it out, so it does
            // not count as an appearance.
            if (at(c.mapRef(), "probability").asFloat() > 0) appearing.insert(kind);
        }
        // The sum may stay below 100, such as 60 + 30 = 90, but not go above it. The small
        // allowance takes up float rounding.
        EXPECT_LE(sum, 100.0f + 1e-3f) << level;
    }
    for (const auto& [kind, r] : rarity) EXPECT_TRUE(appearing.count(kind)) << kind << " never appears";
}

TEST_F(ContentCheckTest, ItemsAndQuests) {
    const ValueMap items = mapOf("gameInfo/ItemInfos.plist");
    // All five types must be present with their three texts; further types in the file are not
    // looked at.
    for (const char* type : {"0", "1", "2", "3", "4"}) {
        const ValueMap& item = at(items, type).mapRef();
        for (const char* k : {"frame_path", "description", "usedDescription"}) {
            EXPECT_FALSE(at(item, k).asString().empty()) << type << " " << k;
        }
    }
    std::set<std::string> ids, conditions, presents, purchases;
    for (const Value& q : vectorOf("gameInfo/Quest.plist")) {
        const ValueMap& clear = at(q.mapRef(), "clear_condition").mapRef();
        const ValueMap& present = at(q.mapRef(), "present_item").mapRef();
        const std::string condition = at(clear, "condition").asString();
        const Value& count = at(clear, "count");
        // The condition and its count together identify a quest, so two quests may share a
        // condition: counts 1 and 5 of "APP_LAUNCH" give "APP_LAUNCH_1" and "APP_LAUNCH_5".
        const std::string id = condition + "_" + count.asString();
        EXPECT_TRUE(ids.insert(id).second) << id << " is unique";
        EXPECT_LT(id.size(), 100u) << id;
        conditions.insert(condition);
        // For purchases the count field holds the name of the bought item instead of a number,
        // hence the different type.
        if (condition == "ITEM_PURCHASED") {
            EXPECT_EQ(count.getType(), Value::Type::STRING) << id;
            purchases.insert(count.asString());
        } else {
            EXPECT_EQ(count.getType(), Value::Type::INTEGER) << id;
        }
        presents.insert(at(present, "item").asString());
        EXPECT_GE(at(present, "count").asInt(), 0) << id;
    }
    // Each of these needs at least one quest. A condition outside the list would pass here, unlike
    // the two sets below, which must match exactly.
    for (const char* c : {"APP_LAUNCH", "MINI_GAME_PLAY", "EXP_ITEM_GET_COUNT", "PIC_BOOK_SNS_SHARE", "GAME_CLEAR",
                          "ENEMY_COMPLETE", "MAIN_CHARACTER_COMPLETE", "ITEM_PURCHASED"}) {
        EXPECT_TRUE(conditions.count(c)) << c;
    }
    EXPECT_EQ(purchases, (std::set<std::string>{"advent_time_minus", "advent_max_up", "exp_item_max_up", "ad_delete",
                                                "enemy_advent_item"}));
    EXPECT_EQ(presents, (std::set<std::string>{"ExpItem", "ItemNo0"}));
}

// Conversation keys the form records imply (the road of the level-ups and the sub-stories).
std::vector<std::string> impliedConversationKeys(const ValueVector& forms) {
    // The list is derived from the records, so a new form demands its conversations without a
    // change here. The tutorial belongs to no form and is put in first.
    std::vector<std::string> keys{"tutorial_text_1"};
    for (const Value& f : forms) {
        const ValueMap& form = f.mapRef();
        auto it = form.find("MainGameInfos");
        if (it == form.end()) continue;
        const ValueMap& info = it->second.mapRef();
        const std::string key = form.at("key").asString();
        // Looks a field up in the game data and returns a copy, with the null value for an absent
        // key, so optional fields can be tested directly.
        auto get = [&](const char* k) {
            auto i = info.find(k);
            return i == info.end() ? Value::Null : i->second;
        };
        // Forms of level 0 and 1 have no sub-stories; from level 2 on there are two for each form.
        if (form.at("level").asInt() > 1) {
            keys.push_back("sub_evolution_" + key + "_33");
            keys.push_back("sub_evolution_" + key + "_66");
        }
        if (get("evolutionOfTalkBefore").asBool()) {
            keys.push_back("before_evolution_" + key);
            // The form numbered 3 has a second conversation before its evolution. The test goes by
            // number, not by key.
            if (form.at("no").asInt() == 3) keys.push_back("before_evolution_3_2");
        }
        if (get("evolutionDeterminationMethod").asString() == "CHOICE_TALK") {
            const Value candidates = get("evolutionCandidate");  // kept: the loop reads into it
            for (const Value& c : candidates.vectorRef()) {
                // One conversation for each answer: form 3b with condition 1 would need
                // "evolution_3b_1".
                keys.push_back("evolution_" + key + "_" + c.mapRef().at("condition").asString());
            }
        }
        // Only text box endings need a conversation; a form cleared by "SCENE" adds no key.
        if (get("gameClear").asString() == "TEXT_BOX") keys.push_back("gameclear_" + key);
    }
    return keys;
}

TEST_F(ContentCheckTest, ConversationsAndQuestionsTheRecordsImply) {
    ASSERT_TRUE(exists("text/commText.plist"));
    const ValueMap scripts = mapOf("text/commText.plist");
    for (const std::string& key : impliedConversationKeys(forms())) {
        // Ends the test at the first missing conversation, as the checks below would have nothing
        // to read.
        ASSERT_TRUE(has(scripts, key)) << key;
        // Playable: a background dictionary and lines "1" to "N".
        const ValueMap& script = at(scripts, key).mapRef();
        EXPECT_EQ(at(script, "bgImage").getType(), Value::Type::MAP) << key;
        const ValueMap& lines = at(script, "serifDic").mapRef();
        EXPECT_FALSE(lines.empty()) << key;
        // Finding each number from 1 to the size shows that the lines have no gap and no stray
        // key: three lines must be "1", "2" and "3".
        for (std::size_t n = 1; n <= lines.size(); ++n) EXPECT_TRUE(has(lines, std::to_string(n))) << key << " " << n;
    }
}

TEST_F(ContentCheckTest, EveryQuestionFormHasItsQuestion) {
    ASSERT_TRUE(exists("gameInfo/EvolutionQuestion.plist"));
    const ValueMap questions = mapOf("gameInfo/EvolutionQuestion.plist");
    std::set<std::string> asked;
    for (const Value& f : forms()) {
        const ValueMap& form = f.mapRef();
        const std::string key = at(form, "key").asString();
        // A form without game data gives an empty method through the null value and is skipped by
        // the next check.
        const std::string method = at(at(form, "MainGameInfos").mapRef(), "evolutionDeterminationMethod").asString();
        if (method != "CHOICES" && method != "CHOICE_TALK") continue;
        // Remembered for the check in the other direction at the end, so that questions and forms
        // match one to one.
        asked.insert("charaKey_" + key);
        ASSERT_TRUE(has(questions, "charaKey_" + key)) << key;
        const ValueMap& question = at(questions, "charaKey_" + key).mapRef();
        // The dialog reads all three once the form's entry is there.
        for (const char* text : {"question", "choice0", "choice1"}) {
            EXPECT_EQ(at(question, text).getType(), Value::Type::STRING) << key << " " << text;
            EXPECT_FALSE(at(question, text).asString().empty()) << key << " " << text;
        }
    }
    // Catches an entry left behind after its form was renamed or stopped asking.
    for (const auto& [entry, question] : questions) EXPECT_TRUE(asked.count(entry)) << entry << " asks no form";
}

}  // namespace
