#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Common/PointManager.h"
#include "GameItems/MenuButtonLayer.h"
#include "MainGame.h"
#include "game/mainscreen/MainGameFixture.h"

namespace mainscreentest {
namespace {

using NotificationOrderTest = MainGameFixture;

// Either every post of `then` comes right after one of `first` (thenMustFollowFirst), or
// every post of `first` is followed right away by one of `then`.
struct OrderRule {
    const char* what;
    std::vector<std::string> first;
    std::vector<std::string> then;
    bool thenMustFollowFirst;
};

bool isOneOf(const std::string& name, const std::vector<std::string>& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST_F(NotificationOrderTest, ThePostsOfAPlayedScreenKeepTheOrdersObserversRelyOn) {
    // A returning player whose field is filled with new kinds, a quest cleared at the first check,
    // and reward points from the host.
    storeReturningPlayer(2, "2", 600);
    enterMainGame();
    advance(10.1);
    common::PointManager::postPointUpdateRewardNotification();
    advance(1.0);
    const std::vector<std::string> names = postNames();

    // The orders the screen's own posts and the point balance's are bound to. The others of
    // the table (restart, quest present, evolution dialog) are the dialogs' own posts.
    const OrderRule rules[] = {
        {"the menu-open badge follows the badge-specific one",
         {"sim_menu_batch0_on", "sim_menu_batch3_on"},
         {"sim_menu_batch9_on"},
         true},
        {"every badge-specific post is followed by the menu-open badge",
         {"sim_menu_batch0_on", "sim_menu_batch3_on"},
         {"sim_menu_batch9_on"},
         false},
        {"the reward notice comes before the balance update", {"reward_point_receive_dialog"}, {"point_update"}, false},
    };
    std::set<std::string> seen(names.begin(), names.end());
    for (const OrderRule& rule : rules) {
        bool applied = false;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (rule.thenMustFollowFirst && isOneOf(names[i], rule.then)) {
                applied = true;
                ASSERT_GT(i, 0u) << rule.what;
                EXPECT_TRUE(isOneOf(names[i - 1], rule.first)) << rule.what << " at post " << i;
            }
            if (!rule.thenMustFollowFirst && isOneOf(names[i], rule.first)) {
                applied = true;
                ASSERT_LT(i + 1, names.size()) << rule.what;
                EXPECT_TRUE(isOneOf(names[i + 1], rule.then)) << rule.what << " at post " << i;
            }
        }
        EXPECT_TRUE(applied) << "the scenario made no post for: " << rule.what;
    }
    EXPECT_TRUE(seen.count("sim_menu_batch0_on") && seen.count("sim_menu_batch3_on"));
    EXPECT_TRUE(screen->getMenuButtonLayer()->isBadgeShown(9));
}

}  // namespace
}  // namespace mainscreentest
