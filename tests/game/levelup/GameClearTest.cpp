// The game clear of a final form (an ending scene, a closing talk, or a closing talk followed
// by its ending) and the restart from the first form.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Common/DataManager.h"
#include "Ending.h"
#include "EnemyCharacter.h"
#include "GameDialog/RestartDialog.h"
#include "GameItems/MenuButtonLayer.h"
#include "GameItems/MenuLayer.h"
#include "GameItems/SubMessage.h"
#include "MainCharacter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/levelup/LevelUpFixture.h"

namespace leveluptest {
namespace {

using common::DataManager;

// Adds ways to tell where a clear has led: which scene is running, whether it holds an ending, and
// how often a notice was posted.
class GameClearTest : public LevelUpFixture {
protected:
    static DataManager* data() { return DataManager::getInstance(); }
    bool runningIsTheMainScreen() const { return engine::Director::getInstance()->getRunningScene() == scene; }
    // Finds the ending by type among the direct children of the running scene; null when there is
    // no running scene or it holds no ending.
    static const Ending* runningEnding() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running) return nullptr;
        for (engine::Node* child : running->getChildren()) {
            if (auto* ending = dynamic_cast<Ending*>(child)) return ending;
        }
        return nullptr;
    }
    int countOfPost(const std::string& name) const {
        const std::vector<std::string> names = postNames();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
};

// The talk and the ending vary independently: 7a goes straight to an ending, 7b talks and then
// offers the restart, and 7c talks and then plays its ending.
struct ClearCase {
    const char* form;
    bool closingTalk;
    int ending;  // 0: the restart dialog instead of an ending
};

// Kept apart from GameClearTest so that the plain TEST_F cases below can share the helpers without
// needing a parameter.
class GameClearKindTest : public GameClearTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(GameClearKindTest, AFinalFormClearsTheGameOnceAndEndsAsItsRecordSays) {
    const ClearCase& c = GetParam();
    enterAt(7, c.form);
    clearPosts();
    // The item collected here fills the bar and starts the clear; everything checked below follows
    // from this one step.
    collect();

    EXPECT_TRUE(logged("ゲームクリア！"));
    EXPECT_TRUE(data()->isNowGameCleared());
    EXPECT_EQ(data()->getTotalGameClear(), 1);
    // The key is "gameclear_" plus the form, so 7c must open "gameclear_7c". A closing talk is
    // recorded under the same key.
    EXPECT_TRUE(data()->isOpenEnding((std::string("gameclear_") + c.form).c_str()));
    EXPECT_EQ(data()->getMainCharacterLevel(), 7) << "a clear raises no level";
    if (c.closingTalk) {
        ASSERT_NE(conversation(), nullptr);
        EXPECT_TRUE(data()->openedStory((std::string("gameclear_") + c.form).c_str()));
        // The field is hidden some time into the talk, so this has to be checked before the talk
        // is played to its end.
        advance(2.5);
        EXPECT_FALSE(screen->getMenuLayer()->isVisible()) << "the closing talk hides the field";
        ASSERT_TRUE(playConversationToEnd());
        EXPECT_TRUE(logged("__textBoxEvolutionBefore"));
    }
    if (c.ending > 0) {
        EXPECT_EQ(countOfPost("sim_game_cleared"), 0);
        // The new scene takes over on the next frame. After that the branch looks only at the
        // running scene, not at the main screen that was replaced.
        frames(1);
        EXPECT_FALSE(runningIsTheMainScreen()) << "the ending replaces the main screen";
        const Ending* ending = runningEnding();
        ASSERT_NE(ending, nullptr);
        EXPECT_EQ(ending->getEndingNumber(), c.ending);
        EXPECT_TRUE(ending->getBackFlag()) << "the ending's main screen opens the restart dialog";
    } else {
        // Gives an ending the same one frame to appear, so that its absence means something.
        frames(1);
        EXPECT_EQ(runningEnding(), nullptr);
        EXPECT_EQ(countOfPost("sim_game_cleared"), 1);
        auto* restart = dialog<RestartDialog>();
        ASSERT_NE(restart, nullptr);
        EXPECT_EQ(restart->getMode(), RestartDialog::kAfterGameClear);
        EXPECT_TRUE(screen->isBusy()) << "the screen waits under the restart dialog";
    }
}

// The form serves as the suffix of the test name; GoogleTest wants these suffixes unique and
// alphanumeric, which "7a" to "7d" are.
INSTANTIATE_TEST_SUITE_P(Kinds, GameClearKindTest,
                         ::testing::Values(ClearCase{"7a", false, 1}, ClearCase{"7d", false, 4},
                                           ClearCase{"7b", true, 0}, ClearCase{"7c", true, 3}),
                         [](const ::testing::TestParamInfo<ClearCase>& c) { return std::string(c.param.form); });

TEST_F(GameClearTest, EndingNumbersOfEndingKeys) {
    // A key outside the four known forms falls back to 1. 7b has the number 2 although its clear,
    // as listed above, offers the restart and shows no ending.
    const std::pair<const char*, int> cases[] = {
        {"gameclear_7a", 1}, {"gameclear_7b", 2}, {"gameclear_7c", 3},
        {"gameclear_7d", 4}, {"gameclear_7e", 1}, {"", 1},
    };
    for (const auto& [key, number] : cases) EXPECT_EQ(MainGame::endingNumberOf(key), number) << key;
}

TEST_F(GameClearTest, ASecondClearOfAClearedGameRunsNoClearButOffersTheRestartAgain) {
    // Only the flag is set and the total stays at 0, so a clear that ran again would show as a
    // total of 1 and an opened ending.
    data()->setNowGameCleared(true);
    enterAt(7, "7a");
    collect();
    EXPECT_TRUE(logged("ゲームクリア！"));
    EXPECT_EQ(data()->getTotalGameClear(), 0);
    EXPECT_FALSE(data()->isOpenEnding("gameclear_7a"));
    EXPECT_TRUE(screen->isBusy()) << "the full bar counts nothing while the restart is offered";
    frames(1);
    EXPECT_TRUE(runningIsTheMainScreen());
    auto* restart = dialog<RestartDialog>();
    ASSERT_NE(restart, nullptr);
    EXPECT_EQ(restart->getMode(), RestartDialog::kAfterGameClear);
}

// Covers the other end of an ending's back flag: a main screen entered with `true` opens the
// restart dialog without an item being collected.
TEST_F(GameClearTest, AMainScreenAskedToShowTheRestartOpensItWhenItHasEntered) {
    storeReturningPlayer(7, "7a");
    enterMainGame(true);
    auto* restart = dialog<RestartDialog>();
    ASSERT_NE(restart, nullptr);
    EXPECT_EQ(restart->getMode(), RestartDialog::kAfterGameClear);
}

TEST_F(GameClearTest, TheRestartAfterAClosingTalkStartsOverWithTheFieldShown) {
    // Gives the restart something to keep and something to reset: the owned form "2" must survive,
    // while the stored choice 1 must return to 0.
    data()->setHaveMainCharacter("2", true);
    data()->setEvolutionChoiced(1);
    enterAt(7, "7b");
    // Fixed draws make the summons repeatable. The field needs prey before the clear, or the loop
    // that checks that they are hidden would pass without looking at anything.
    scriptDraws({500, 0, 0});
    screen->enemiesSummonsSimultaneous();
    ASSERT_FALSE(prey().empty());
    collect();
    ASSERT_TRUE(playConversationToEnd());
    for (EnemyCharacter* one : prey()) EXPECT_FALSE(one->isVisible()) << "the closing talk hides the prey";
    auto* restart = dialog<RestartDialog>();
    ASSERT_NE(restart, nullptr);
    advance(0.3);
    EXPECT_TRUE(restart->getClearedConfirmText()->isVisible());

    clearPosts();
    // The button tagged 1 needs two presses here: the first swaps the cleared text for the plain
    // confirmation, the second restarts.
    tapOn(findButtonTagged(restart, 1));
    EXPECT_TRUE(postNames().empty()) << "the first press only changes the confirmation";
    ASSERT_EQ(dialog<RestartDialog>(), restart);
    EXPECT_FALSE(restart->getClearedConfirmText()->isVisible());
    EXPECT_TRUE(restart->getConfirmText()->isVisible());

    tapOn(findButtonTagged(restart, 1));
    const std::vector<std::string> expected{"sim_restart", "sim_main_menu_dialog_close"};
    std::vector<std::string> names = postNames();
    // Drops the notices that other parts post during the restart and keeps the order of the rest.
    // A missing, repeated or swapped notice among the two still fails the comparison.
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&](const std::string& n) {
                                   return std::find(expected.begin(), expected.end(), n) == expected.end();
                               }),
                names.end());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(dialog<RestartDialog>(), nullptr);

    EXPECT_FALSE(screen->isBusy());
    // The raising is back at its start both in the stored data and on the screen, so a restart
    // that reset only one of them would fail.
    EXPECT_EQ(data()->getMainCharacterKey().asString(), "1");
    EXPECT_EQ(data()->getMainCharacterLevel(), 1);
    EXPECT_EQ(data()->getCurrentExp(), 0);
    EXPECT_FALSE(data()->isNowGameCleared());
    EXPECT_EQ(data()->getEvolutionChoiced(), 0);
    EXPECT_EQ(screen->getSubMessage()->getTutorialStep(), 0);
    EXPECT_EQ(screen->getMainCharacter()->getCharacterKey().asString(), "1");
    EXPECT_EQ(screen->getMenuLayer()->getStatusExpLabel()->getString(), "EXP 0 / 30 MP");
    // Kept: what the player has reached.
    EXPECT_EQ(data()->getTotalGameClear(), 1);
    EXPECT_TRUE(data()->haveMainCharacter("2"));
    EXPECT_TRUE(data()->isOpenEnding("gameclear_7b"));
    EXPECT_FALSE(MainGame::isFirstPlay()) << "the tutorial does not run again";
    // The closing talk hid the field; the new raising has it back.
    EXPECT_TRUE(screen->getMenuLayer()->isVisible());
    EXPECT_TRUE(screen->getMenuButtonLayer()->isVisible());
    // Prey must be present after the restart as well, otherwise the loop below would check
    // nothing.
    ASSERT_FALSE(prey().empty());
    for (EnemyCharacter* one : prey()) EXPECT_TRUE(one->isVisible());
}

}  // namespace
}  // namespace leveluptest
