/*
 * Exercises the point balance from four sides: spending, crediting, the notifications of the
 * reward path, and the one-time move of an older stored balance. Tests set the state up through
 * CategoryCounters or DataManager, call PointManager, then read the result back through the
 * counter, the key store, the captured log or the posts list. The "point" category counter holds
 * the balance, while DataManager keeps the older point count and the state number that decides
 * whether checkDataShift moves it. Log checks depend on clearing the captured lines just before
 * the call under test.
 */
#include <climits>
#include <string>
#include <vector>

#include "Common/CategoryCounters.h"
#include "Common/DataManager.h"
#include "Common/PointManager.h"
#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "engine/events/NotificationCenter.h"
#include "game/common/GameDataFixture.h"

using common::DataManager;
using common::PointManager;

namespace {

class PointManagerTest : public gametest::GameDataFixture {
protected:
    // Records the names of posts that reach an observer, in order.
    void observe(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            // The lambda copies name because the loop reference ends with each pass, and it holds
            // this to reach posts. A registration must therefore not outlive the fixture object.
            engine::NotificationCenter::getInstance()->addObserver(
                &observer, name, [this, name](engine::Ref*) { posts.push_back(name); });
        }
    }
    // An empty Ref whose address serves as the observer identity, so one removeAllObservers call
    // can drop the registrations made for several names.
    struct Listener : engine::Ref {};
    Listener observer;
    std::vector<std::string> posts;
};

TEST_F(PointManagerTest, SpendingNeedsTheWholeCost) {
    struct Case {
        int balance, cost;
        bool spent;
        int after;
    };
    // The rows cover one short of the cost, an exact match and a surplus. A negative cost adds
    // instead: INT_MAX - 1 plus 5 would overflow an int, so the expected balance stops at INT_MAX.
    const Case cases[] = {
        {0, 1, false, 0}, {2, 2, true, 0}, {2, 3, false, 2}, {5, 1, true, 4}, {INT_MAX - 1, -5, true, INT_MAX}};
    for (const Case& c : cases) {
        // The balance is set through the counter and read through PointManager, which also shows
        // that both work on the same value.
        CategoryCounters::setItemCount("point", c.balance);
        EXPECT_EQ(PointManager::setUsePoint(c.cost), c.spent) << c.balance << " - " << c.cost;
        EXPECT_EQ(PointManager::getPointCount(), c.after) << c.balance << " - " << c.cost;
    }
}

TEST_F(PointManagerTest, BalanceLivesInTheCategoryCounterAndSurvivesARelaunch) {
    PointManager::setAddPoint(6);
    relaunchStore();
    EXPECT_EQ(PointManager::getPointCount(), 6);
    // The default of -1 tells a missing key from a stored number, so 6 can only come from the
    // store under this exact key.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("vorra-IAP-category_id-point", -1), 6);
}

TEST_F(PointManagerTest, CreditingPostsNothingButTheRewardPathPostsDialogThenUpdate) {
    // Registered in the reverse of the expected order, so the final comparison reflects the order
    // of posting and not the order of registration.
    observe({"point_update", "reward_point_receive_dialog"});
    PointManager::setAddPoint(6);
    EXPECT_TRUE(posts.empty());
    PointManager::postPointUpdateRewardNotification();
    EXPECT_EQ(posts, (std::vector<std::string>{"reward_point_receive_dialog", "point_update"}));
    EXPECT_TRUE(engine::Log::capturedContains("ポイントアップデートの通知を送るまね"));
    // The callbacks point into this fixture, so they are removed before it is destroyed; a later
    // post would otherwise run them on a dead object.
    engine::NotificationCenter::getInstance()->removeAllObservers(&observer);
}

TEST_F(PointManagerTest, SetPointClampsNegativesAndCreditsSaturate) {
    PointManager::setPoint(-4);
    EXPECT_EQ(PointManager::getPointCount(), 0);
    PointManager::setPoint(INT_MAX - 2);
    PointManager::setAddPoint(10);
    EXPECT_EQ(PointManager::getPointCount(), INT_MAX);
    // The lower bound saturates as well: INT_MIN + 1 minus 5 would wrap to a large positive
    // number, and INT_MIN is expected.
    CategoryCounters::setItemCount("other", INT_MIN + 1);
    CategoryCounters::addItemCount("other", -5);
    EXPECT_EQ(CategoryCounters::getItemCount("other"), INT_MIN);
}

TEST_F(PointManagerTest, ShorteningItemsCountAndFirstFree) {
    struct Case {
        bool on[3];
        int count, firstOff;
    };
    // firstOff is the lowest slot that is off, with 0 meaning that none is free. With slots 1 and
    // 3 on, the count is 2 and the first free slot is 2.
    const Case cases[] = {{{false, false, false}, 0, 1},
                          {{true, false, true}, 2, 2},
                          {{true, true, false}, 2, 3},
                          {{true, true, true}, 3, 0}};
    for (const Case& c : cases) {
        // Slots are numbered from 1 while the array starts at 0, hence n - 1. Writing all three
        // slots also clears what the previous row left on.
        for (int n = 1; n <= 3; ++n) PointManager::setEnemyAdventTimeMinusEnabled(n, c.on[n - 1]);
        EXPECT_EQ(PointManager::getEnemyAdventTimeMinusEnabledCount(), c.count);
        EXPECT_EQ(PointManager::getUnusedEnemyAdventTimeMinus(), c.firstOff);
    }
}

TEST_F(PointManagerTest, MigrationCreditsTheOldCounterOnce) {
    auto* data = DataManager::getInstance();
    // A balance of 3 already exists, so the expected 10 shows that the old 7 is added to it and
    // does not replace it.
    CategoryCounters::setItemCount("point", 3);
    data->setPoint(7);
    data->setAppCInitializedStatus(1);
    EXPECT_FALSE(PointManager::isAppCInitialized());

    PointManager::checkDataShift();
    EXPECT_EQ(data->getPointCount(), 0);
    EXPECT_EQ(data->getAppCInitializedStatus(), 2);
    EXPECT_EQ(PointManager::getPointCount(), 10);
    EXPECT_TRUE(PointManager::isAppCInitialized());
    EXPECT_TRUE(engine::Log::capturedContains("移行処理！！！！ud:7"));

    // Without this, the lines of the first run would still be captured and the check that nothing
    // was moved again would fail.
    engine::Log::clearCaptured();
    PointManager::checkDataShift();
    EXPECT_TRUE(engine::Log::capturedContains("AppC、移行済み"));
    EXPECT_FALSE(engine::Log::capturedContains("ローカルudからnewに"));
    EXPECT_EQ(PointManager::getPointCount(), 10);
}

TEST_F(PointManagerTest, MigrationWritesItsLinesInOrder) {
    struct Case {
        int state, oldPoints, balanceAfter;
        std::vector<std::string> lines;
    };
    const std::string head = "ポイントマネジャPointManager::checkDataShift";
    // State 1 runs the move, and its "ud:7" line appears only when there are old points to credit.
    // State 2 reports that the move is done and state 0 that nothing is initialized; both leave
    // the balance at 3 although 7 old points are stored.
    const Case cases[] = {
        {1,
         7,
         10,
         {head, "初期化,初回 ポイントをリセット", "リセットする前のポイント:0", "ローカルudからnewに",
          "移行処理！！！！ud:7", "AppC現在のポイント:0"}},
        {1,
         0,
         3,
         {head, "初期化,初回 ポイントをリセット", "リセットする前のポイント:0", "ローカルudからnewに",
          "AppC現在のポイント:0"}},
        {2, 7, 3, {head, "AppC、移行済み"}},
        {0, 7, 3, {head, "AppC、初期化してない"}},
    };
    auto* data = DataManager::getInstance();
    for (const Case& c : cases) {
        CategoryCounters::setItemCount("point", 3);
        data->setPoint(c.oldPoints);
        data->setAppCInitializedStatus(c.state);
        // Cleared after the setters, because the whole captured log is compared and a line written
        // during setup would break the match.
        engine::Log::clearCaptured();
        PointManager::checkDataShift();
        EXPECT_EQ(engine::Log::captured(), c.lines) << "state " << c.state << ", old " << c.oldPoints;
        EXPECT_EQ(PointManager::getPointCount(), c.balanceAfter) << "state " << c.state;
    }
}

TEST_F(PointManagerTest, MigrationOnlyRunsFromStateOne) {
    auto* data = DataManager::getInstance();
    data->setPoint(7);
    // One value below and one above the states 1 and 2 that have their own branches; both must
    // leave the state, the old points and the balance untouched.
    for (int state : {0, 3}) {
        data->setAppCInitializedStatus(state);
        engine::Log::clearCaptured();
        PointManager::checkDataShift();
        EXPECT_TRUE(engine::Log::capturedContains("AppC、初期化してない")) << state;
        EXPECT_EQ(data->getAppCInitializedStatus(), state);
        EXPECT_EQ(data->getPointCount(), 7);
        EXPECT_EQ(PointManager::getPointCount(), 0);
    }
}

}  // namespace
