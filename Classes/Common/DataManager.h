#pragma once
// The one gateway to the stored progress (everything but the category counters).
// Each value has a getter that gives its default while the key was never written and
// a setter that writes the key and flushes the store at once; there is no save step.
// The keys are listed in DataManagerKeys.h.
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

namespace engine {
class UserDefault;
}

namespace common {

class DataManager : public engine::Ref {
public:
    // Created on first use and never released; callers do not own it.
    static DataManager* getInstance();
    ~DataManager() override;

    int getMainCharacterLevel();
    void setMainCharacterLevel(int level);
    // The current form's key as a text value; a number given to the setter is stored as its text.
    engine::Value getMainCharacterKey();
    void setMainCharacterKey(const engine::Value& key);
    int getCurrentExp();
    void setExp(int exp);

    int getEnemyPrevSummonsTime();
    void setEnemyPrevSummonsTime(int time);
    // Tick times of the two background clocks; they read as the current time until written,
    // and the setters store the current time.
    int getSummonCountDownLatestTime();
    void setSummonCountDownLatestTime();
    int getScratchCountDownLatestTime();
    void setScratchCountDownLatestTime();
    // Seconds since the last prey-countdown tick, at most the prey interval; 1 when the
    // clock was set back.
    int getSummonTimeLeft();
    // Seconds since the last scratch-recovery tick, without an upper bound; 1 when the
    // clock was set back.
    int getScratchTimeLeft();

    int getScratchLife();
    void setScratchLife(int life);
    int getScratchPrevPlayTime();
    void setScratchPrevPlayTime(int time);
    int openedSubStory();
    void setOpenSubStory(int mark);
    int getEvolutionChoiced();
    void setEvolutionChoiced(int answer);

    // Counters: each "add" reads, writes the value plus 1 and flushes.
    int getTotalAppLaunch();
    void addTotalAppLaunch();
    int getTotalScratch();
    void addTotalScratch();
    int getTotalExpItem();
    void addTotalExpItem();
    int getTotalGameClear();
    void addTotalGameClear();
    int getTotalPicBookSnsShared();
    void addTotalPicBookSnsShared();

    int getPointCount();
    void setPoint(int point);
    int getAppCInitializedStatus();
    void setAppCInitializedStatus(int status);
    void setAppReleaseStatus(int status);
    // Always false; logs the configuration's release status.
    bool isAppStatusInReview();

    bool isReviewed();
    void setReviewed(bool reviewed);
    bool isBgmEnable();
    void setBgmEnable(bool enable);
    bool isSeEnable();
    void setSeEnable(bool enable);
    bool isNowGameCleared();
    void setNowGameCleared(bool cleared);
    bool receivedReservationPrivilege();
    void setReceivedReservationPrivilege(bool received);
    bool isAdDeleted();
    void setAdDeleted(bool deleted);
    bool isEnemyAdventMaxUpEnabled();
    void setEnemyAdventMaxUpEnabled(bool enabled);
    bool isExpItemMaxUpEnabled();
    void setExpItemMaxUpEnabled(bool enabled);
    float getDeviceDefaultHeight();
    void setDeviceDefaultHeight(float height);
    engine::Value getPlayingBgmPath();
    void setPlayingBgmPath(const char* path);

    bool haveMainCharacter(const char* characterKey);
    void setHaveMainCharacter(const char* characterKey, bool have);
    bool haveEnemy(const char* enemyKey);
    void setHaveEnemy(const char* enemyKey, bool have);
    bool openedStory(const char* storyKey);
    void setOpenStory(const char* storyKey, bool opened);
    bool isOpenEnding(const char* endingKey);
    void setOpenEnding(const char* endingKey, bool opened);
    bool isQuestItemReceived(const char* questId);
    // Sends the analytics event of a received present before storing a true flag.
    void setQuestItemReceived(const char* questId, bool received);
    bool isBatchList(const char* badgeId);
    void setBatchList(const char* badgeId, bool announced);
    // Today's flag, keyed by the local date.
    bool isGrantDailyBonus();
    void setGrantDailyBonus(bool granted);
    bool isEnemyAdventTimeMinusEnabled(int itemNumber);
    void setEnemyAdventTimeMinusEnabled(int itemNumber, bool enabled);
    bool isTweetDialogShow(int stageNumber);
    void setTweetDialogShow(int stageNumber, bool shown);

private:
    DataManager() = default;
    bool init();

    bool readBool(const std::string& key, bool defaultValue);
    int readInt(const std::string& key, int defaultValue);
    void writeBool(const std::string& key, bool value);
    void writeInt(const std::string& key, int value);
    void addOne(const char* key);

    std::string dailyBonusKey();

    engine::UserDefault* store_ = nullptr;
};

}  // namespace common
