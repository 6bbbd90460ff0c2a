// The field answers again after the roads that used to leave it hidden or deaf: the restart
// dialog of a cleared game cancelled, a full bar after the game was cleared, and the items of a
// present that fall while a level-up runs. Every road is played with real taps on prey, items
// and buttons, and ends on a field where a tap catches a prey and an item counts.
#include <gtest/gtest.h>

#include <vector>

#include "Common/DataManager.h"
#include "Common/SimFunc.h"
#include "EnemyCharacter.h"
#include "GameDialog/EvolutionDialog.h"
#include "GameDialog/RestartDialog.h"
#include "GameItems/ExpItem.h"
#include "GameItems/MenuButtonLayer.h"
#include "GameItems/MenuLayer.h"
#include "MainGame.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "game/levelup/LevelUpFixture.h"

namespace leveluptest {
namespace {

using common::DataManager;

constexpr int kRestartButton = 1;
constexpr int kCancelButton = 2;
constexpr int kEvolutionCloseButton = 10;

class FieldComesBackTest : public LevelUpFixture {
protected:
    static DataManager* data() { return DataManager::getInstance(); }

    // A returning player of the form, one item short of its need, on a field full of prey.
    void enterWithPrey(int level, const char* key) {
        storeReturningPlayer(level, key, 3600);
        data()->setReviewed(true);  // no review request after a level-up
        const engine::ValueMap record = common::SimFunc::getMainCharacterInfo();
        data()->setExp(record.at("evolutionNecessaryPoint").asInt() - MainGame::kExpPerItem);
        ASSERT_NE(enterMainGame(), nullptr);
        ASSERT_FALSE(prey().empty());
    }

    // Taps the first prey; true when the screen took the tap.
    bool tapAPrey() {
        const size_t taps = postsNamed("sim_enemy_touch").size();
        for (EnemyCharacter* one : prey()) {
            if (!one->isVisible()) continue;
            tap(one->getPosition());
            break;
        }
        return postsNamed("sim_enemy_touch").size() == taps + 1;
    }
    // A prey tapped, and one of the items it dropped tapped once they have landed.
    void collectByTaps() {
        ASSERT_TRUE(tapAPrey());
        advance(1.6);
        ASSERT_FALSE(items().empty());
        const size_t got = postsNamed("sim_exp_item_get").size();
        tap(items().front()->getPosition());
        ASSERT_EQ(postsNamed("sim_exp_item_get").size(), got + 1);
    }

    // Everything shown, nothing busy, and the field answers: a tap catches a prey, whose items
    // count, and a menu button opens its dialog.
    void expectPlayableField() {
        EXPECT_EQ(screen->getDialogContainer()->getChildrenCount(), 0u);
        EXPECT_FALSE(screen->isBusy());
        EXPECT_TRUE(screen->getMenuLayer()->isVisible());
        EXPECT_TRUE(screen->getMenuButtonLayer()->isVisible());
        for (EnemyCharacter* one : prey()) EXPECT_TRUE(one->isVisible());
        for (ExpItem* item : items()) EXPECT_TRUE(item->isVisible());
        const size_t before = items().size();
        EXPECT_TRUE(tapAPrey()) << "a tap on a prey was not taken";
        EXPECT_GT(items().size(), before) << "the tapped prey dropped nothing";
    }
};

TEST_F(FieldComesBackTest, TheRestartOfAClearedGameCancelledLeavesAFieldThatPlaysOn) {
    enterWithPrey(7, "7b");
    collectByTaps();
    ASSERT_NE(conversation(), nullptr) << "the full bar plays the closing talk";
    ASSERT_TRUE(playConversationToEnd());
    RestartDialog* restart = dialog<RestartDialog>();
    ASSERT_NE(restart, nullptr);
    EXPECT_FALSE(screen->getMenuLayer()->isVisible()) << "the closing talk hid the field";
    advance(0.3);
    tapOn(findButtonTagged(restart, kCancelButton));
    expectPlayableField();

    // The bar is still full: the next item counts nothing and offers the restart again, and a
    // second cancel gives the field back again.
    advance(1.6);
    const int exp = data()->getCurrentExp();
    tap(items().front()->getPosition());
    restart = dialog<RestartDialog>();
    ASSERT_NE(restart, nullptr);
    EXPECT_EQ(restart->getMode(), RestartDialog::kAfterGameClear);
    EXPECT_TRUE(screen->isBusy());
    EXPECT_EQ(data()->getTotalGameClear(), 1) << "the clear ran once";
    EXPECT_EQ(data()->getCurrentExp(), exp + MainGame::kExpPerItem);
    advance(0.3);
    tapOn(findButtonTagged(restart, kCancelButton));
    expectPlayableField();
    expectMenuAnswers();
}

TEST_F(FieldComesBackTest, AFullBarAfterAClearOffersTheRestartWhichStartsOver) {
    data()->setNowGameCleared(true);
    data()->addTotalGameClear();
    enterWithPrey(7, "7a");
    collectByTaps();
    RestartDialog* restart = dialog<RestartDialog>();
    ASSERT_NE(restart, nullptr) << "the full bar of a cleared game led nowhere";
    EXPECT_EQ(restart->getMode(), RestartDialog::kAfterGameClear);
    frames(1);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene) << "no second ending";
    EXPECT_EQ(data()->getTotalGameClear(), 1);
    advance(0.3);
    tapOn(findButtonTagged(restart, kRestartButton));
    tapOn(findButtonTagged(restart, kRestartButton));
    EXPECT_EQ(data()->getMainCharacterLevel(), 1);
    EXPECT_EQ(data()->getCurrentExp(), 0);
    expectPlayableField();
}

TEST_F(FieldComesBackTest, PresentedItemsFallingDuringALevelUpWaitForTheFieldAndCountThen) {
    enterWithPrey(3, "3b");  // a named next form and no talk before: the first item levels up
    engine::Node* present = engine::Node::create();
    present->setTag(3);
    engine::NotificationCenter::getInstance()->postNotification("sim_exp_item_present", present);
    advance(0.35);
    ASSERT_EQ(items().size(), 1u);
    tap(items().front()->getPosition());
    ASSERT_TRUE(screen->isBusy()) << "the first item did not level up";

    advance(1.0);
    const std::vector<ExpItem*> late = items();
    ASSERT_EQ(late.size(), 2u);
    std::vector<engine::Vec2> spots;
    for (ExpItem* item : late) {
        EXPECT_FALSE(item->isVisible());
        spots.push_back(item->getPosition());
    }
    for (const engine::Vec2& at : spots) tap(at);
    EXPECT_EQ(items().size(), 2u) << "an item was taken while it could not count";

    advance(kAnimationSeconds);
    auto* evolution = dialog<EvolutionDialog>();
    ASSERT_NE(evolution, nullptr);
    advance(0.5);
    tapOn(findButtonTagged(evolution, kEvolutionCloseButton));
    ASSERT_EQ(dialog<EvolutionDialog>(), nullptr);
    EXPECT_EQ(data()->getCurrentExp(), 0);
    for (ExpItem* item : items()) EXPECT_TRUE(item->isVisible());
    // One at a time: a tap takes the item drawn on top where two lie together.
    for (int i = 0; i < 2 && !items().empty(); ++i) tap(items().front()->getPosition());
    EXPECT_TRUE(items().empty());
    EXPECT_EQ(data()->getCurrentExp(), 2 * MainGame::kExpPerItem);
    expectPlayableField();
}

}  // namespace
}  // namespace leveluptest
