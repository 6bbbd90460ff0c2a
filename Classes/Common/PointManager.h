#pragma once
// The player's point balance (the category counter "point"), the boost-item switches and
// the one-time move of the old point counter into the balance.
namespace common {

class PointManager {
public:
    static int getPointCount();
    // Spends `cost`: false and nothing written when the balance is lower.
    static bool setUsePoint(int cost);
    // Credits `points` without a notification; the balance stops at the largest 32-bit value.
    static void setAddPoint(int points);
    // Stores `points`, or 0 when negative.
    static void setPoint(int points);
    static bool isAppCInitialized();

    // Countdown-shortening items 1 to 3: how many are on, and the first that is off (0 if none).
    static int getEnemyAdventTimeMinusEnabledCount();
    static int getUnusedEnemyAdventTimeMinus();
    static void setEnemyAdventTimeMinusEnabled(int number, bool enabled);
    static bool isEnemyAdventMaxUpEnabled();
    static void setEnemyAdventMaxUpEnabled(bool enabled);
    static bool isExpItemMaxUpEnabled();
    static void setExpItemMaxUpEnabled(bool enabled);

    // Moves the old counter's points into the balance once (migration state 1 → 2).
    static void checkDataShift();
    static void changeLocalAppC();

    // "point_update", and the host reward path: "reward_point_receive_dialog" then "point_update".
    static void postPointUpdateNotification();
    static void postPointUpdateRewardNotification();

    static constexpr const char* kPointCategory = "point";
    static constexpr int kTimeMinusItems = 3;
};

}  // namespace common
