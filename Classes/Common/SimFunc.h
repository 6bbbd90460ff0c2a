#pragma once
// The game's rules over the content files: form records, prey and item rules, completion
// rates, quests, badges, the daily bonus and the scratch-recovery notification.
// Every call reads its content files anew; nothing is cached.
#include "engine/base/Value.h"

namespace common {

class SimFunc {
public:
    // --- Form records ("gameInfo/AllCharacters.plist")
    // The current form: "infoExists" and, when true, the level-up data of the stored level and key.
    static engine::ValueMap getMainCharacterInfo();
    // Picture-book record of the first form with that key (or number) and picture-book data; {} if none.
    static engine::ValueMap getMainCharacterPicBookInfo(const char* key);
    static engine::ValueMap getMainCharacterPicBookInfo(int no);
    // One record per form, in file order.
    static engine::ValueVector getMainCharacterPicBookInfos();
    static engine::ValueMap __getMainCharacterPicBookInfo(const engine::ValueMap& entry, int no);
    // Talk record of character `no` (forms first, then talk-only characters); {} if none.
    static engine::ValueMap getTalkCharacterInfo(int no);
    static engine::ValueMap __getTalkCharacterInfo(const engine::ValueMap& entry, int no);
    static bool isGameClearTalkAfterAnimation(const char* text);

    // --- Prey and items
    static int getEnemySummonsInterval();
    static int getEnemySummonsMax();
    static int getExpItemEnemyDroppedCount(int count);
    static int getExpItemEnemyDroppedCount();
    static engine::Value getItemUsedText(int itemType);

    // --- Completion rates (whole percent, single precision, 0 for an empty list)
    static int getMainCharacterCompleteRate();
    static int getEnemyCharacterCompleteRate();
    // Over a list of form records, counted by the main-character rule.
    static int __getCharacterCompleteRate(const engine::ValueVector& records);
    static int completionRate(int counted, int total);

    // --- Quests and badges
    static bool clearedQuest(const engine::ValueMap& quest);
    static std::string questId(const engine::ValueMap& quest);
    static bool checkClearQuest();
    static void createBatchList();
    static void setBatchList(const char* id, bool on);
    static bool getBatchList(const char* id);

    // --- Daily bonus and notifications
    static void checkDailyBonus();
    static void setLocalNotification();

    static constexpr const char* kCharactersFile = "gameInfo/AllCharacters.plist";
    static constexpr const char* kEnemiesFile = "gameInfo/PicBookEnemyCharacter.plist";
    static constexpr const char* kItemInfosFile = "gameInfo/ItemInfos.plist";
    static constexpr const char* kQuestFile = "gameInfo/Quest.plist";
    static constexpr const char* kStoriesFile = "gameInfo/Stories.plist";
};

}  // namespace common
