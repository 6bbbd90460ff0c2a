/*
 * Answers the game's questions about its content by joining the data files with the player's saved
 * progress in DataManager. The character lookups read the character file anew on each call, find
 * an entry and copy the wanted fields into a flat record. Those records also feed the completion
 * rates, which in turn serve as measures for quests. Quests, stories, forms and enemies share one
 * set of badges, keyed by text id and stored by DataManager. The remaining functions derive prey
 * limits and item texts, open the daily bonus and schedule the scratch reminder.
 */
#include "Common/SimFunc.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>

#include "Common/CommFunc.h"
#include "Common/DataManager.h"
#include "Common/PointManager.h"
#include "GameDialog/DailyBonusDialog.h"
#include "Host/LocalNotification.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace common {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// A key read without a presence test: content is trusted, but a missing key gives a null
// value instead of undefined behaviour.
const Value& field(const ValueMap& map, const char* key) {
    // The result refers into the map or to the shared null value, so it must be used or copied
    // while the map is alive.
    auto it = map.find(key);
    return it == map.end() ? Value::Null : it->second;
}

// Keys missing from the source are left alone, so a default already in the target survives, and a
// key with no default stays absent for callers that test for it.
void copyIfPresent(const ValueMap& from, ValueMap& to, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        if (CommFunc::mapKeyExists(from, key)) to[key] = from.at(key);
    }
}

// The character file, read anew; callers walk its lists in place instead of copying them.
struct CharacterFile {
    // The lists, and the entries findEntry returns, point into this map. Keep the CharacterFile in
    // a named variable until the last field has been copied out.
    ValueMap root = engine::FileUtils::getValueMapFromFile(SimFunc::kCharactersFile);
    const ValueVector& forms() const { return field(root, "MainCharacters").vectorRef(); }
    const ValueVector& talkers() const { return field(root, "SubCharacters").vectorRef(); }
};

// The first entry of `list` for which `matches` holds and which has `section`.
const ValueMap* findEntry(const ValueVector& list, const char* section,
                          const std::function<bool(const ValueMap&)>& matches) {
    for (const Value& item : list) {
        const ValueMap& entry = item.mapRef();
        // A match without the section is passed over and the search goes on, so a later match that
        // has it can still win. The predicate runs first and must therefore cope with entries that
        // lack the section.
        if (matches(entry) && CommFunc::mapKeyExists(entry, section)) return &entry;
    }
    return nullptr;
}

DataManager* data() { return DataManager::getInstance(); }

constexpr const char* kItemUsedFallback = "アイテムを使いました";
constexpr const char* kScratchRecoveredText = "ハティの花占いが回復したよ！";
constexpr int kScratchNotificationId = 1;
constexpr int kMaxScratchLife = 5;
constexpr int kScratchRecoverySeconds = 600;

}  // namespace

// ------------------------------------------------------------------ form records

ValueMap SimFunc::getMainCharacterInfo() {
    // Starts as false so that a failed lookup returns a record holding just this key. Callers must
    // test it before reading anything else.
    ValueMap record{{"infoExists", Value(false)}};
    const int level = data()->getMainCharacterLevel();
    const std::string key = data()->getMainCharacterKey().asString();
    const CharacterFile file;
    const ValueMap* entry = findEntry(file.forms(), "MainGameInfos", [&](const ValueMap& e) {
        // Level and key must both match; neither alone picks the entry.
        return field(e, "level").asInt() == level && field(e, "key").asString() == key;
    });
    if (!entry) return record;

    const ValueMap& info = entry->at("MainGameInfos").mapRef();
    for (const char* k : {"name", "level", "key", "no"}) record[k] = field(*entry, k);
    for (const char* k : {"statusSpriteFramePath", "evolutionNecessaryPoint", "evolutionDeterminationMethod"}) {
        record[k] = field(info, k);
    }
    // The default has to come before the optional copy below, which overwrites it when the file
    // has a value. In the other order, a true from the file would be lost.
    record["evolutionOfTalkBefore"] = Value(false);
    copyIfPresent(info, record,
                  {"evolutionOfTalkBefore", "evolutionImagePath", "subMessagePath", "evolutionCandidate", "gameClear",
                   "gameClearTalkAfterAnime", "endingKey"});
    record["infoExists"] = Value(true);
    return record;
}

// The number argument is not used; the record takes its number from the entry. Without a
// PicBookInfos section the record holds only the four identity fields.
ValueMap SimFunc::__getMainCharacterPicBookInfo(const ValueMap& entry, int /*no*/) {
    ValueMap record;
    for (const char* k : {"no", "level", "name", "key"}) record[k] = field(entry, k);
    if (CommFunc::mapKeyExists(entry, "PicBookInfos")) {
        const ValueMap& book = entry.at("PicBookInfos").mapRef();
        for (const char* k : {"level_up_present_count", "star", "description"}) record[k] = field(book, k);
    }
    return record;
}

ValueMap SimFunc::getMainCharacterPicBookInfo(const char* key) {
    // Building a std::string from a null pointer is undefined, so null becomes an empty key.
    const std::string wanted = key ? key : "";
    const CharacterFile file;
    const ValueMap* entry = findEntry(file.forms(), "PicBookInfos",
                                      [&](const ValueMap& e) { return field(e, "key").asString() == wanted; });
    // An empty map tells the caller that no form with picture-book data matched.
    return entry ? __getMainCharacterPicBookInfo(*entry, field(*entry, "no").asInt()) : ValueMap{};
}

ValueMap SimFunc::getMainCharacterPicBookInfo(int no) {
    const CharacterFile file;
    const ValueMap* entry =
        findEntry(file.forms(), "PicBookInfos", [&](const ValueMap& e) { return field(e, "no").asInt() == no; });
    return entry ? __getMainCharacterPicBookInfo(*entry, no) : ValueMap{};
}

ValueVector SimFunc::getMainCharacterPicBookInfos() {
    ValueVector records;
    const CharacterFile file;
    // Unlike the two lookups above, this takes in forms without a PicBookInfos section too, so the
    // list's size is the number of all forms. The completion rate uses it as its total.
    for (const Value& item : file.forms()) {
        const ValueMap& entry = item.mapRef();
        records.emplace_back(__getMainCharacterPicBookInfo(entry, field(entry, "no").asInt()));
    }
    return records;
}

ValueMap SimFunc::__getTalkCharacterInfo(const ValueMap& entry, int /*no*/) {
    // These images stand only when the entry has no TalkInfos. Once the section is there, both
    // paths come from it, and a key missing inside it replaces the default with a null value.
    ValueMap record{{"characterPath", Value("lv1.png")}, {"nameBoxPath", Value("chara_name01.png")}};
    record["no"] = field(entry, "no");
    record["name"] = field(entry, "name");
    copyIfPresent(entry, record, {"subMessagePath"});
    if (CommFunc::mapKeyExists(entry, "TalkInfos")) {
        const ValueMap& talk = entry.at("TalkInfos").mapRef();
        record["characterPath"] = field(talk, "characterPath");
        record["nameBoxPath"] = field(talk, "nameBoxPath");
    }
    return record;
}

ValueMap SimFunc::getTalkCharacterInfo(int no) {
    const CharacterFile file;
    auto byNumber = [no](const ValueMap& e) { return field(e, "no").asInt() == no; };
    // The forms are searched before the talkers, so a form with TalkInfos wins when both lists use
    // the same number. The loop goes over pointers to avoid copying the lists.
    for (const ValueVector* list : {&file.forms(), &file.talkers()}) {
        if (const ValueMap* entry = findEntry(*list, "TalkInfos", byNumber)) {
            return __getTalkCharacterInfo(*entry, no);
        }
    }
    return {};
}

bool SimFunc::isGameClearTalkAfterAnimation(const char* text) {
    const std::string wanted = text ? text : "";
    const CharacterFile file;
    return findEntry(file.forms(), "MainGameInfos", [&](const ValueMap& e) {
               const ValueMap& info = field(e, "MainGameInfos").mapRef();
               // The presence test keeps a form without this key from being compared at all, so it
               // cannot match an empty text.
               return CommFunc::mapKeyExists(info, "gameClearTalkAfterAnime") &&
                      info.at("gameClearTalkAfterAnime").asString() == wanted;
           }) != nullptr;
}

// ------------------------------------------------------------------ prey and items

int SimFunc::getEnemySummonsInterval() { return 60 - 10 * PointManager::getEnemyAdventTimeMinusEnabledCount(); }

int SimFunc::getEnemySummonsMax() { return PointManager::isEnemyAdventMaxUpEnabled() ? 12 : 8; }

int SimFunc::getExpItemEnemyDroppedCount(int count) {
    return PointManager::isExpItemMaxUpEnabled() ? count * 2 : count;
}

int SimFunc::getExpItemEnemyDroppedCount() { return getExpItemEnemyDroppedCount(1); }

Value SimFunc::getItemUsedText(int itemType) {
    engine::log("アイテム使いました番号:%d", itemType);
    // The item file is keyed by text, so type 3 is looked up as "3".
    const std::string key = std::to_string(itemType);
    ValueMap items = engine::FileUtils::getValueMapFromFile(kItemInfosFile);
    if (CommFunc::mapKeyExists(items, key)) {
        engine::log("キーありました");
        // The fallback text covers only a missing item. An item without a usedDescription returns
        // a null value.
        return field(items.at(key).mapRef(), "usedDescription");
    }
    engine::log("キーがない。。。");
    return Value(kItemUsedFallback);
}

// ------------------------------------------------------------------ completion rates

int SimFunc::completionRate(int counted, int total) {
    // An empty list counts as 0 percent, which also avoids dividing by zero.
    if (total == 0) return 0;
    // Single precision at every step: 53 of 100 gives 52, as the game always showed.
    const float quotient = static_cast<float>(counted) / static_cast<float>(total);
    // Storing each step in a float forces the rounding that existing results depend on; one
    // expression in double could turn that 52 into 53.
    const float percent = quotient * 100.0f;
    // Rounds down, so 2 of 3 shows 66.
    return static_cast<int>(std::floor(percent));
}

int SimFunc::__getCharacterCompleteRate(const ValueVector& records) {
    int counted = 0;
    for (const Value& item : records) {
        const ValueMap& record = item.mapRef();
        const int level = field(record, "level").asInt();
        // Levels 0 and 1 count without being owned. With four records of levels 0 to 3, of which
        // only the level 2 form is owned, 3 of 4 count and the rate is 75.
        if (level == 0 || level == 1 || data()->haveMainCharacter(field(record, "key").asString().c_str())) ++counted;
    }
    return completionRate(counted, static_cast<int>(records.size()));
}

int SimFunc::getMainCharacterCompleteRate() { return __getCharacterCompleteRate(getMainCharacterPicBookInfos()); }

int SimFunc::getEnemyCharacterCompleteRate() {
    const ValueVector enemies = engine::FileUtils::getValueVectorFromFile(kEnemiesFile);
    int counted = 0;
    for (const Value& item : enemies) {
        const ValueMap& entry = item.mapRef();
        // The rarity is compared letter for letter, so this spelling must stay the same as in the
        // enemy file. Enemies of that rarity count without having been caught.
        if (field(entry, "rarity").asString() == "nomal" || data()->haveEnemy(field(entry, "key").asString().c_str())) {
            ++counted;
        }
    }
    return completionRate(counted, static_cast<int>(enemies.size()));
}

// ------------------------------------------------------------------ quests and badges

std::string SimFunc::questId(const ValueMap& quest) {
    // The id joins condition and count: APP_LAUNCH with 10 becomes "APP_LAUNCH_10". Two quests
    // with the same pair share one badge, and changing the format would cut quests off from badges
    // already stored.
    const ValueMap& condition = field(quest, "clear_condition").mapRef();
    return field(condition, "condition").asString() + "_" + field(condition, "count").asString();
}

bool SimFunc::clearedQuest(const ValueMap& quest) {
    const ValueMap& clear = field(quest, "clear_condition").mapRef();
    const int count = field(clear, "count").asInt();
    const std::string condition = field(clear, "condition").asString();

    using Measure = std::function<int()>;
    // The table is built once, but its functions read the current totals each time they are
    // called. Only the matching one runs, which matters because the two completion measures load
    // files.
    static const std::pair<const char*, Measure> kMeasures[] = {
        {"APP_LAUNCH", [] { return data()->getTotalAppLaunch(); }},
        {"MINI_GAME_PLAY", [] { return data()->getTotalScratch(); }},
        {"EXP_ITEM_GET_COUNT", [] { return data()->getTotalExpItem(); }},
        {"PIC_BOOK_SNS_SHARE", [] { return data()->getTotalPicBookSnsShared(); }},
        {"GAME_CLEAR", [] { return data()->getTotalGameClear(); }},
        {"ENEMY_COMPLETE", [] { return getEnemyCharacterCompleteRate(); }},
        {"MAIN_CHARACTER_COMPLETE", [] { return getMainCharacterCompleteRate(); }},
    };
    for (const auto& [name, measure] : kMeasures) {
        // Reaching the count exactly is enough: a count of 10 is cleared at 10. For the two
        // completion conditions the count is a percentage.
        if (condition == name) return measure() >= count;
    }
    if (condition == "ITEM_PURCHASED") {
        // These four are cleared whatever was bought; "enemy_advent_item" never is.
        const std::string item = field(clear, "count").asString();
        return item == "advent_time_minus" || item == "advent_max_up" || item == "exp_item_max_up" ||
               item == "ad_delete";
    }
    return false;
}

bool SimFunc::checkClearQuest() {
    bool announced = false;
    for (const Value& item : engine::FileUtils::getValueVectorFromFile(kQuestFile)) {
        const ValueMap& quest = item.mapRef();
        if (!clearedQuest(quest)) continue;
        const std::string id = questId(quest);
        // The badge doubles as the memory of what has been announced. A quest already marked does
        // not count again, but switching its badge off makes the next check report it anew.
        if (!getBatchList(id.c_str())) {
            setBatchList(id.c_str(), true);
            // The loop goes on after the first find so that every newly cleared quest is marked in
            // the same pass.
            announced = true;
        }
    }
    return announced;
}

// Writes false for every known id whatever its present state, so calling it on a save with badges
// clears them. All four sources share one set of ids, and equal keys in two files mean one badge.
void SimFunc::createBatchList() {
    for (const Value& item : engine::FileUtils::getValueVectorFromFile(kQuestFile)) {
        setBatchList(questId(item.mapRef()).c_str(), false);
    }
    for (const Value& item : engine::FileUtils::getValueVectorFromFile(kStoriesFile)) {
        setBatchList(field(item.mapRef(), "key").asString().c_str(), false);
    }
    for (const Value& item : getMainCharacterPicBookInfos()) {
        setBatchList(field(item.mapRef(), "key").asString().c_str(), false);
    }
    for (const Value& item : engine::FileUtils::getValueVectorFromFile(kEnemiesFile)) {
        setBatchList(field(item.mapRef(), "key").asString().c_str(), false);
    }
}

void SimFunc::setBatchList(const char* id, bool on) {
    // Null is replaced before logging because passing it to a %s format is undefined.
    engine::log("SimFunc::setBatchList [%s]", id ? id : "");
    data()->setBatchList(id ? id : "", on);
}

bool SimFunc::getBatchList(const char* id) { return data()->isBatchList(id ? id : ""); }

// ------------------------------------------------------------------ daily bonus, notifications

void SimFunc::checkDailyBonus() {
    if (data()->isGrantDailyBonus()) return;
    // This only opens the dialog and does not record the bonus as granted, so a later call opens
    // it again until the granted state changes elsewhere.
    if (DailyBonusDialog* dialog = DailyBonusDialogCreator::createLayer()) dialog->show();
}

void SimFunc::setLocalNotification() {
    const int lives = data()->getScratchLife();
    engine::log("スクラッチのライフ:%d", lives);
    if (lives >= kMaxScratchLife) return;
    // Scheduling and cancelling use the same id, so the earlier reminder is dropped before the new
    // one is set.
    Ext::LocalNotification::cancel(kScratchNotificationId);
    // Counts 600 seconds for each missing life: 2 of 5 lives gives 3 × 600 = 1800 seconds. The
    // return above keeps the delay at 600 or more.
    const int delay = (kMaxScratchLife - lives) * kScratchRecoverySeconds;
    engine::log("%d秒後に通知", delay);
    Ext::LocalNotification::show(kScratchRecoveredText, delay, kScratchNotificationId);
    engine::log("SimFunc::setLocalNotification");
}

}  // namespace common
