/*
 * Checks the records that SimFunc builds from the character file for the current form, the picture
 * book and the talk scenes. Some tests read the sample pack, while others call useOwnContent and
 * write a small AllCharacters.plist, so that entry order and absent sections can be controlled.
 * The current form is found through the level and key stored in DataManager; the other lookups
 * take a key or number as an argument. A failed lookup shows up as infoExists false for the
 * current form and as an empty map for the picture book and talk records.
 */
#include <string>

#include "Common/DataManager.h"
#include "Common/SimFunc.h"
#include "game/common/GameDataFixture.h"

using common::DataManager;
using common::SimFunc;
using engine::Value;
using engine::ValueMap;
using gametest::map;
using gametest::vec;

namespace {

class SimFuncRecordsTest : public gametest::GameDataFixture {
protected:
    // Level and key are stored together because the current-form lookup needs both to match one
    // entry.
    void storeForm(int level, const char* key) {
        DataManager::getInstance()->setMainCharacterLevel(level);
        DataManager::getInstance()->setMainCharacterKey(Value(key));
    }
    // Builds an entry with just the four basic fields. Sections such as MainGameInfos are added
    // through with(), so a plain form stands for an entry without that data.
    static Value form(int no, int level, const char* key, const char* name) {
        return map({{"no", Value(no)}, {"level", Value(level)}, {"key", Value(key)}, {"name", Value(name)}});
    }
    // Works on a copy of the entry's map, so the same base entry can be reused; a section that
    // already exists under that name is replaced.
    static Value with(const Value& entry, const char* section, Value content) {
        ValueMap m = entry.asValueMap();
        m[section] = std::move(content);
        return Value(std::move(m));
    }
    // Leaves out evolutionOfTalkBefore, which tests add themselves when they need it. The need
    // value differs between entries, so it tells which one was picked.
    static Value gameInfos(int need) {
        return map({{"statusSpriteFramePath", Value("portrait.png")},
                    {"evolutionNecessaryPoint", Value(need)},
                    {"evolutionDeterminationMethod", Value("POINT")}});
    }
};

TEST_F(SimFuncRecordsTest, CurrentFormOfTheSamplePack) {
    // No form is stored beforehand, so this reads the default one, which is level 1 with key "1"
    // in the sample pack.
    const ValueMap first = SimFunc::getMainCharacterInfo();
    ASSERT_TRUE(first.at("infoExists").asBool());
    EXPECT_EQ(first.at("key").asString(), "1");
    EXPECT_EQ(first.at("evolutionNecessaryPoint").asInt(), 30);
    EXPECT_FALSE(first.at("evolutionOfTalkBefore").asBool());
    EXPECT_EQ(first.count("gameClear"), 0u);

    storeForm(7, "7c");
    const ValueMap last = SimFunc::getMainCharacterInfo();
    ASSERT_TRUE(last.at("infoExists").asBool());
    // The last form carries the ending fields and has no evolutionCandidate, whereas the first
    // form has no gameClear entry at all.
    EXPECT_EQ(last.at("gameClear").asString(), "TEXT_BOX");
    EXPECT_EQ(last.at("endingKey").asString(), "gameclear_7c");
    EXPECT_EQ(last.count("gameClearTalkAfterAnime"), 1u);
    EXPECT_EQ(last.count("evolutionCandidate"), 0u);

    storeForm(3, "7c");  // key of another level
    // Comparing the whole map also proves that a failed lookup returns nothing besides the flag.
    EXPECT_EQ(SimFunc::getMainCharacterInfo(), (ValueMap{{"infoExists", Value(false)}}));
    storeForm(0, "0");  // the egg has no level-up data
    EXPECT_EQ(SimFunc::getMainCharacterInfo(), (ValueMap{{"infoExists", Value(false)}}));
}

TEST_F(SimFuncRecordsTest, CurrentFormLookupRules) {
    useOwnContent();
    ValueMap withTalk = gameInfos(50).asValueMap();
    withTalk["evolutionOfTalkBefore"] = Value(true);
    // Four entries of level 3 test the search order. The first has another key, the second matches
    // but has no MainGameInfos and is passed over, the third is taken, and the fourth is a later
    // match that must not win. The need values 10, 50 and 99 show which entry supplied the record.
    writeContent("gameInfo/AllCharacters.plist",
                 map({{"MainCharacters",
                       vec({with(form(1, 3, "3b", "B"), "MainGameInfos", gameInfos(10)), form(2, 3, "3", "bare"),
                            with(form(3, 3, "3", "full"), "MainGameInfos", Value(withTalk)),
                            with(form(4, 3, "3", "later"), "MainGameInfos", gameInfos(99))})},
                      {"SubCharacters", vec({})}}));
    storeForm(3, "3");
    const ValueMap record = SimFunc::getMainCharacterInfo();
    ASSERT_TRUE(record.at("infoExists").asBool());
    EXPECT_EQ(record.at("name").asString(), "full");
    EXPECT_EQ(record.at("no").asInt(), 3);
    EXPECT_TRUE(record.at("evolutionOfTalkBefore").asBool());
    EXPECT_EQ(record.at("evolutionNecessaryPoint").asInt(), 50);

    storeForm(3, "3B");  // keys compare exactly
    EXPECT_FALSE(SimFunc::getMainCharacterInfo().at("infoExists").asBool());
}

TEST_F(SimFuncRecordsTest, PictureBookRecordsByKeyNumberAndAll) {
    const ValueMap byKey = SimFunc::getMainCharacterPicBookInfo("6b");
    EXPECT_EQ(byKey.at("no").asInt(), 8);
    EXPECT_EQ(byKey.at("star").asInt(), 4);
    EXPECT_EQ(byKey.count("description"), 1u);
    const ValueMap byNumber = SimFunc::getMainCharacterPicBookInfo(8);
    // Key "6b" and number 8 name the same form, so both overloads must give identical records.
    EXPECT_EQ(byNumber, byKey);

    // The egg has no picture-book data: not found alone, but listed among all forms.
    EXPECT_TRUE(SimFunc::getMainCharacterPicBookInfo("0").empty());
    EXPECT_TRUE(SimFunc::getMainCharacterPicBookInfo(13).empty());
    EXPECT_TRUE(SimFunc::getMainCharacterPicBookInfo("nothing").empty());
    const engine::ValueVector all = SimFunc::getMainCharacterPicBookInfos();
    // Thirteen entries although the highest found number is below 13: the egg, listed last as
    // number 13, is included here even though the lookup by that number finds nothing.
    ASSERT_EQ(all.size(), 13u);
    EXPECT_EQ(all.front().mapRef().at("key").asString(), "1");
    // The exact map shows that the egg contributes its four basic fields and no placeholder for
    // the absent picture-book data.
    EXPECT_EQ(all.back().mapRef(),
              (ValueMap{{"no", Value(13)}, {"level", Value(0)}, {"name", Value("Hati Egg")}, {"key", Value("0")}}));
}

TEST_F(SimFuncRecordsTest, PictureBookSkipsAnEntryWithoutDataForALaterOne) {
    useOwnContent();
    // Both entries share key "1", but only the second has PicBookInfos. The lookup by key goes on
    // to it, while the lookup by number 1 matches only the plain entry and so stays empty.
    writeContent("gameInfo/AllCharacters.plist",
                 map({{"MainCharacters", vec({form(1, 1, "1", "plain"), with(form(2, 1, "1", "booked"), "PicBookInfos",
                                                                             map({{"level_up_present_count", Value(2)},
                                                                                  {"star", Value(3)},
                                                                                  {"description", Value("d")}}))})},
                      {"SubCharacters", vec({})}}));
    EXPECT_EQ(SimFunc::getMainCharacterPicBookInfo("1").at("name").asString(), "booked");
    EXPECT_TRUE(SimFunc::getMainCharacterPicBookInfo(1).empty());
}

TEST_F(SimFuncRecordsTest, TalkRecords) {
    struct Case {
        int no;
        const char* name;  // nullptr: empty record
        const char* characterPath;
        const char* nameBoxPath;
        bool subMessage;
    };
    // The numbers cover main forms, characters from 101 upward and an unknown number. A null name
    // marks the rows that expect an empty record, and the loop then skips the field checks, since
    // at() would throw on a missing key.
    const Case cases[] = {
        {1, "Hati Seed", "hati/lv1.png", "chara_name00.png", true},
        {9, "Dornel", "dornel/dornel.png", "chara_name02.png", false},  // form 9 has no talk data
        {101, "Rufus", "rufus/rufus.png", "chara_name01.png", true},
        {103, nullptr, nullptr, nullptr, false},  // talk-only character without pictures
        {999, nullptr, nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        const ValueMap record = SimFunc::getTalkCharacterInfo(c.no);
        if (!c.name) {
            EXPECT_TRUE(record.empty()) << c.no;
            continue;
        }
        EXPECT_EQ(record.at("name").asString(), c.name);
        EXPECT_EQ(record.at("no").asInt(), c.no);
        EXPECT_EQ(record.at("characterPath").asString(), c.characterPath);
        EXPECT_EQ(record.at("nameBoxPath").asString(), c.nameBoxPath);
        EXPECT_EQ(record.count("subMessagePath"), c.subMessage ? 1u : 0u) << c.no;
    }
    // The defaults stand for an entry whose pictures are not replaced.
    const ValueMap defaults = SimFunc::__getTalkCharacterInfo(form(5, 1, "k", "n").asValueMap(), 5);
    // The preset is "lv1.png" without a folder, unlike the "hati/lv1.png" that the sample pack
    // gives for form 1.
    EXPECT_EQ(defaults.at("characterPath").asString(), "lv1.png");
    EXPECT_EQ(defaults.at("nameBoxPath").asString(), "chara_name01.png");
}

TEST_F(SimFuncRecordsTest, GameClearTalkAfterAnimation) {
    // Both keys have the same shape, so the answer must depend on the ending's own data and not on
    // the "gameclear_" prefix.
    EXPECT_TRUE(SimFunc::isGameClearTalkAfterAnimation("gameclear_7c"));
    EXPECT_FALSE(SimFunc::isGameClearTalkAfterAnimation("gameclear_7b"));
}

TEST_F(SimFuncRecordsTest, MissingCharacterFileGivesNoRecords) {
    // Nothing is written after this call, so the lookups run without a character file. They must
    // return their usual not-found results, and the completion rate must be 0 although there are
    // no forms to divide by.
    useOwnContent();
    EXPECT_FALSE(SimFunc::getMainCharacterInfo().at("infoExists").asBool());
    EXPECT_TRUE(SimFunc::getMainCharacterPicBookInfos().empty());
    EXPECT_TRUE(SimFunc::getTalkCharacterInfo(1).empty());
    EXPECT_EQ(SimFunc::getMainCharacterCompleteRate(), 0);
}

}  // namespace
