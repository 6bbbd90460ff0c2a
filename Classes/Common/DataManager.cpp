/*
 * Reads and writes the saved progress straight through the engine's key-value store, keeping no
 * copy of a value in the object. Plain values use a fixed key, while flags kept per character,
 * story, stage or day first build theirs with patternKey(). Bools and ints go through the read and
 * write helpers; texts and the float call the store directly and flush for themselves. The two
 * elapsed-time getters combine a stored tick with the clock. Everything depends on init(), run by
 * the first getInstance(), because the accessors use the store pointer without checking it.
 */
#include "Common/DataManager.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "Common/CommFunc.h"
#include "Common/DataManagerKeys.h"
#include "Common/SimFunc.h"
#include "Host/GoogleAnalytics.h"
#include "Tallix/Tallix.h"
#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"

namespace common {
namespace {
// Filled by the first getInstance() without a lock, so two threads must not make that first call
// at the same time.
DataManager* gInstance = nullptr;

// A pattern key with its one "%s" or "%d" replaced; the argument goes in unchanged.
std::string patternKey(const char* pattern, std::string_view argument) {
    // Replaces the first '%' and the character after it without looking at which letter that is:
    // "sim_open_story_%s" with "12" gives "sim_open_story_12". A pattern with no '%', or with one
    // as its last character, comes back unchanged.
    std::string key(pattern);
    const auto at = key.find('%');
    if (at != std::string::npos && at + 1 < key.size()) key.replace(at, 2, argument);
    return key;
}

// Catches null before a string_view is made from it, which would be undefined behaviour. The key
// then ends where the argument would start, so a null enemy key reads and writes
// "sim_have_enemy_", one flag shared by all null calls for that pattern.
std::string patternKey(const char* pattern, const char* argument) {
    if (!argument) {
        engine::log("DataManager: no argument for the key %s", pattern);
        return patternKey(pattern, std::string_view());
    }
    return patternKey(pattern, std::string_view(argument));
}

// The temporary text lives until the call ends and is copied into the key, so the view of it does
// not dangle. Number 3 and "%d" give a key ending in "3", the same as the text "3" would.
std::string patternKey(const char* pattern, int number) { return patternKey(pattern, std::to_string(number)); }

// Callers read the tick first and the clock here: a tick never written reads as the time
// then, so the elapsed time cannot turn negative when a second passes between the reads.
int64_t secondsSince(int tick) { return int64_t{CommFunc::getNowTime()} - tick; }

// A plain cast would wrap a large value to a wrong, possibly negative one; here 3700000000 becomes
// 2147483647.
int clampToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }
}  // namespace

DataManager* DataManager::getInstance() {
    if (!gInstance) {
        gInstance = new DataManager();
        gInstance->init();
    }
    return gInstance;
}

DataManager::~DataManager() = default;

bool DataManager::init() {
    // Borrowed from the engine: the destructor does not release it.
    store_ = engine::UserDefault::getInstance();
    return store_ != nullptr;
}

bool DataManager::readBool(const std::string& key, bool defaultValue) {
    return store_->getBoolForKey(key, defaultValue);
}

int DataManager::readInt(const std::string& key, int defaultValue) {
    return store_->getIntegerForKey(key, defaultValue);
}

// Setters that bypass this helper and writeInt() must call flush() themselves, or their value is
// not written out at once.
void DataManager::writeBool(const std::string& key, bool value) {
    store_->setBoolForKey(key, value);
    store_->flush();
}

void DataManager::writeInt(const std::string& key, int value) {
    store_->setIntegerForKey(key, value);
    store_->flush();
}

// The default 0 has to match the one in the counters' getters; the first call on a fresh store
// writes 1. Read and write are separate steps, so two threads adding at once could lose a count.
void DataManager::addOne(const char* key) { writeInt(key, readInt(key, 0) + 1); }

// Today's local date, unpadded ("2024-3-8").
std::string DataManager::dailyBonusKey() {
    // A new date gives a new key ("sim_daily_bonus_2024-3-8", then "sim_daily_bonus_2024-3-9"), so
    // the flag reads false again without being reset; earlier days' keys are not removed here.
    // Padding the numbers would change the key and make a bonus already granted today read as not
    // granted.
    return patternKey(keys::kDailyBonus, CommFunc::getNowTimeYMD("%d-%d-%d").asString());
}

// Plain keys.

int DataManager::getMainCharacterLevel() { return readInt(keys::kMainCharacterLevel, 1); }
void DataManager::setMainCharacterLevel(int level) { writeInt(keys::kMainCharacterLevel, level); }

engine::Value DataManager::getMainCharacterKey() {
    return engine::Value(store_->getStringForKey(keys::kMainCharacterKey, "1"));
}
void DataManager::setMainCharacterKey(const engine::Value& key) {
    store_->setStringForKey(keys::kMainCharacterKey, key.asString());
    store_->flush();
}

int DataManager::getCurrentExp() { return readInt(keys::kCurrentExp, 0); }
// Replaces the total; a caller that adds experience must read the current value and add to it
// first.
void DataManager::setExp(int exp) { writeInt(keys::kCurrentExp, exp); }

int DataManager::getEnemyPrevSummonsTime() { return readInt(keys::kEnemyPrevSummonsTime, 0); }
void DataManager::setEnemyPrevSummonsTime(int time) { writeInt(keys::kEnemyPrevSummonsTime, time); }

// The current time is only returned, not stored. Until the setter has run, the default moves along
// with the clock and getSummonTimeLeft() stays near 0 however long the caller waits.
int DataManager::getSummonCountDownLatestTime() {
    return readInt(keys::kSummonCountDownLatestTime, CommFunc::getNowTime());
}
void DataManager::setSummonCountDownLatestTime() { writeInt(keys::kSummonCountDownLatestTime, CommFunc::getNowTime()); }

int DataManager::getScratchCountDownLatestTime() {
    return readInt(keys::kScratchCountDownLatestTime, CommFunc::getNowTime());
}
void DataManager::setScratchCountDownLatestTime() {
    writeInt(keys::kScratchCountDownLatestTime, CommFunc::getNowTime());
}

// Counts up from the tick, not down to zero. With a tick at 1000 and an interval of 60, a clock at
// 1030 gives 30, one at 1200 gives 60 and one at 990 gives 1.
int DataManager::getSummonTimeLeft() {
    const int64_t elapsed = secondsSince(getSummonCountDownLatestTime());
    const int interval = SimFunc::getEnemySummonsInterval();
    if (elapsed >= interval) return interval;
    if (elapsed < 0) return 1;
    // The checks above leave a value from 0 to below the interval, so the cast cannot lose
    // anything.
    return static_cast<int>(elapsed);
}

// With no cap, a caller can work out how many recovery periods passed while the game was closed:
// three hours away gives 10800. The clamp matters only for a negative stored tick, as the distance
// from a tick of 0 or more fits an int.
int DataManager::getScratchTimeLeft() {
    const int64_t elapsed = secondsSince(getScratchCountDownLatestTime());
    if (elapsed < 0) return 1;
    return clampToInt(elapsed);
}

// A fresh store starts with 5, while a stored 0 stays 0. The setter checks no range, so callers
// must keep the value within their limits.
int DataManager::getScratchLife() { return readInt(keys::kScratchLife, 5); }
void DataManager::setScratchLife(int life) { writeInt(keys::kScratchLife, life); }

int DataManager::getScratchPrevPlayTime() { return readInt(keys::kScratchPrevPlayTime, 0); }
void DataManager::setScratchPrevPlayTime(int time) { writeInt(keys::kScratchPrevPlayTime, time); }

// One number for all sub-stories, overwritten by each call, unlike openedStory(), which has a flag
// per story.
int DataManager::openedSubStory() { return readInt(keys::kOpenSubStory, 0); }
void DataManager::setOpenSubStory(int mark) { writeInt(keys::kOpenSubStory, mark); }

int DataManager::getEvolutionChoiced() { return readInt(keys::kEvolutionChoiced, 0); }
void DataManager::setEvolutionChoiced(int answer) { writeInt(keys::kEvolutionChoiced, answer); }

int DataManager::getTotalAppLaunch() { return readInt(keys::kTotalAppLaunch, 0); }
void DataManager::addTotalAppLaunch() { addOne(keys::kTotalAppLaunch); }
int DataManager::getTotalScratch() { return readInt(keys::kTotalScratch, 0); }
void DataManager::addTotalScratch() { addOne(keys::kTotalScratch); }
int DataManager::getTotalExpItem() { return readInt(keys::kTotalExpItem, 0); }
void DataManager::addTotalExpItem() { addOne(keys::kTotalExpItem); }
int DataManager::getTotalGameClear() { return readInt(keys::kTotalGameClear, 0); }
void DataManager::addTotalGameClear() { addOne(keys::kTotalGameClear); }
int DataManager::getTotalPicBookSnsShared() { return readInt(keys::kTotalPicBookSnsShared, 0); }
void DataManager::addTotalPicBookSnsShared() { addOne(keys::kTotalPicBookSnsShared); }

int DataManager::getPointCount() { return readInt(keys::kPointCount, 0); }
void DataManager::setPoint(int point) { writeInt(keys::kPointCount, point); }

int DataManager::getAppCInitializedStatus() { return readInt(keys::kAppCInitializedStatus, 0); }
void DataManager::setAppCInitializedStatus(int status) { writeInt(keys::kAppCInitializedStatus, status); }

void DataManager::setAppReleaseStatus(int status) { writeInt(keys::kAppReleaseStatus, status); }

bool DataManager::isAppStatusInReview() {
    const int status = Tallix::getReleaseStatus();
    engine::log("DataManager::isAppStatusInReview status[%d]", status);
    return false;
}

bool DataManager::isReviewed() { return readBool(keys::kReviewed, false); }
void DataManager::setReviewed(bool reviewed) { writeBool(keys::kReviewed, reviewed); }

// Music and sound effects default to true, so a fresh install plays sound; the other flags here
// default to false.
bool DataManager::isBgmEnable() { return readBool(keys::kBgmEnable, true); }
void DataManager::setBgmEnable(bool enable) { writeBool(keys::kBgmEnable, enable); }

bool DataManager::isSeEnable() { return readBool(keys::kSeEnable, true); }
void DataManager::setSeEnable(bool enable) { writeBool(keys::kSeEnable, enable); }

bool DataManager::isNowGameCleared() { return readBool(keys::kNowGameCleared, false); }
void DataManager::setNowGameCleared(bool cleared) { writeBool(keys::kNowGameCleared, cleared); }

bool DataManager::receivedReservationPrivilege() { return readBool(keys::kReservationPrivilege, false); }
void DataManager::setReceivedReservationPrivilege(bool received) { writeBool(keys::kReservationPrivilege, received); }

bool DataManager::isAdDeleted() {
    engine::log("DataManager::isAdDeleted");
    return readBool(keys::kAdDeleted, false);
}
void DataManager::setAdDeleted(bool deleted) { writeBool(keys::kAdDeleted, deleted); }

bool DataManager::isEnemyAdventMaxUpEnabled() { return readBool(keys::kEnemyAdventMaxUp, false); }
void DataManager::setEnemyAdventMaxUpEnabled(bool enabled) { writeBool(keys::kEnemyAdventMaxUp, enabled); }

bool DataManager::isExpItemMaxUpEnabled() { return readBool(keys::kExpItemMaxUp, false); }
void DataManager::setExpItemMaxUpEnabled(bool enabled) { writeBool(keys::kExpItemMaxUp, enabled); }

float DataManager::getDeviceDefaultHeight() { return store_->getFloatForKey(keys::kDeviceDefaultHeight, 1136.0f); }
void DataManager::setDeviceDefaultHeight(float height) {
    // There is no write helper for floats, so the flush has to follow here.
    store_->setFloatForKey(keys::kDeviceDefaultHeight, height);
    store_->flush();
}

// Before a path is stored the answer is the text "stop", so testing for an empty string does not
// detect that case.
engine::Value DataManager::getPlayingBgmPath() {
    return engine::Value(store_->getStringForKey(keys::kPlayingBgm, "stop"));
}
void DataManager::setPlayingBgmPath(const char* path) {
    // On null the path stored earlier stays in place. An empty string is not null and does get
    // stored.
    if (!path) {
        engine::log("DataManager::setPlayingBgmPath no path; nothing stored");
        return;
    }
    store_->setStringForKey(keys::kPlayingBgm, path);
    store_->flush();
}

// Pattern keys.

bool DataManager::haveMainCharacter(const char* characterKey) {
    // The key goes in as text, so "1" and "01" are two separate flags.
    return readBool(patternKey(keys::kHaveMainCharacter, characterKey), false);
}
void DataManager::setHaveMainCharacter(const char* characterKey, bool have) {
    writeBool(patternKey(keys::kHaveMainCharacter, characterKey), have);
}

bool DataManager::haveEnemy(const char* enemyKey) { return readBool(patternKey(keys::kHaveEnemy, enemyKey), false); }
void DataManager::setHaveEnemy(const char* enemyKey, bool have) {
    writeBool(patternKey(keys::kHaveEnemy, enemyKey), have);
}

bool DataManager::openedStory(const char* storyKey) { return readBool(patternKey(keys::kOpenStory, storyKey), false); }
void DataManager::setOpenStory(const char* storyKey, bool opened) {
    writeBool(patternKey(keys::kOpenStory, storyKey), opened);
}

bool DataManager::isOpenEnding(const char* endingKey) {
    return readBool(patternKey(keys::kOpenEnding, endingKey), false);
}
void DataManager::setOpenEnding(const char* endingKey, bool opened) {
    writeBool(patternKey(keys::kOpenEnding, endingKey), opened);
}

bool DataManager::isQuestItemReceived(const char* questId) {
    return readBool(patternKey(keys::kQuestItemReceived, questId), false);
}
void DataManager::setQuestItemReceived(const char* questId, bool received) {
    const std::string key = patternKey(keys::kQuestItemReceived, questId);
    // The stored flag is not consulted, so a second call with true sends the event again; callers
    // should ask isQuestItemReceived() first. Clearing the flag sends nothing.
    if (received) Ext::GoogleAnalytics::trackEvent("Quest", "QuestPresentReceived", questId ? questId : "", 0);
    writeBool(key, received);
}

bool DataManager::isBatchList(const char* badgeId) { return readBool(patternKey(keys::kBatch, badgeId), false); }
void DataManager::setBatchList(const char* badgeId, bool announced) {
    writeBool(patternKey(keys::kBatch, badgeId), announced);
}

bool DataManager::isGrantDailyBonus() {
    // Built once so that the log line and the read use the same date even if midnight passes
    // between them.
    const std::string key = dailyBonusKey();
    engine::log("デイリーボーナス付与したかチェック:%s", key.c_str());
    return readBool(key, false);
}
// Takes the date at the time of this call: a check just before midnight followed by a grant just
// after it marks the new day.
void DataManager::setGrantDailyBonus(bool granted) { writeBool(dailyBonusKey(), granted); }

bool DataManager::isEnemyAdventTimeMinusEnabled(int itemNumber) {
    return readBool(patternKey(keys::kEnemyAdventTimeMinus, itemNumber), false);
}
void DataManager::setEnemyAdventTimeMinusEnabled(int itemNumber, bool enabled) {
    writeBool(patternKey(keys::kEnemyAdventTimeMinus, itemNumber), enabled);
}

bool DataManager::isTweetDialogShow(int stageNumber) {
    return readBool(patternKey(keys::kTweetedStage, stageNumber), false);
}
void DataManager::setTweetDialogShow(int stageNumber, bool shown) {
    writeBool(patternKey(keys::kTweetedStage, stageNumber), shown);
}

}  // namespace common
