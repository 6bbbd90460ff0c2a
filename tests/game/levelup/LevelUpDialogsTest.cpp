// The level-up dialogs on their own, over the stand-in main screen of the dialog tests: the
// evolution question, the evolution result, the review request and the restart confirmation.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Common/DataManager.h"
#include "Common/PointManager.h"
#include "GameDialog/EvolutionChoiceDialog.h"
#include "GameDialog/EvolutionDialog.h"
#include "GameDialog/GeneralDialog.h"
#include "GameDialog/RestartDialog.h"
#include "GameDialog/ReviewDialog.h"
#include "engine/events/NotificationCenter.h"
#include "engine/render/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ControlButton.h"
#include "game/dialogs/DialogFixture.h"
#include "host/calls/HostCallLog.h"
#include "support/NodeSearch.h"
#include "support/Required.h"

namespace leveluptest {
namespace {

using testsupport::findButtonTagged;

using common::DataManager;

// Records what the question hands to its level-up-string handler.
class KeyRecorder : public engine::Ref {
public:
    // Copies the key and reads the stored choice at the moment of the call, which shows whether
    // the answer had been stored before the handler ran.
    void receive(std::string& key) {
        keys.push_back(key);
        storedChoiceSeen = DataManager::getInstance()->getEvolutionChoiced();
    }
    bool init() { return true; }
    std::vector<std::string> keys;
    // -1 stands for "never called", since the answers are 0 and 1.
    int storedChoiceSeen = -1;
};

class LevelUpDialogsTest : public dialogtest::DialogFixture {
protected:
    // The base set-up runs first; the main screen then gives the tests the container the dialogs
    // are shown in.
    void SetUp() override {
        DialogFixture::SetUp();
        startMainScreen();
    }

    // Returns the first child of that type in the container, or null, so a null result is how the
    // tests see that a dialog has closed.
    template <class Dialog>
    Dialog* shown() const {
        for (engine::Node* child : container->getChildren()) {
            if (auto* found = dynamic_cast<Dialog*>(child)) return found;
        }
        return nullptr;
    }
    int count(const std::string& name) const { return static_cast<int>(std::count(posts.begin(), posts.end(), name)); }
    static int hostCalls(const char* method) {
        int calls = 0;
        for (const auto& call : host::HostCallLog::callsOf("AppActivity")) calls += call.method == method;
        return calls;
    }
};

// --- the evolution question ---

TEST_F(LevelUpDialogsTest, TheQuestionOfTheStoredFormFillsTheLabelAndButtonsInTheFixedFont) {
    // The question belongs to the stored form, so the key has to be set before the dialog is
    // created; the 6 passed below is only the level.
    DataManager::getInstance()->setMainCharacterKey(engine::Value("6b"));
    EvolutionChoiceDialog* question = EvolutionChoiceDialogCreator::createLayer(6);
    ASSERT_NE(question, nullptr);
    question->show();
    EXPECT_EQ(question->getQuestionLabel()->getString(),
              "The moths are whispering.\nWhat will Hati do with their secrets?");
    EXPECT_FLOAT_EQ(question->getQuestionLabel()->getFontSize(), 25.0f);
    const char* titles[] = {"Remember them all", "Bloom in the dark"};
    // The tag has to equal the index because it is the value that gets stored and posted when the
    // button is pressed.
    for (int answer : {0, 1}) {
        engine::ControlButton* button = question->getChoice(answer);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getTag(), answer) << "the layout's tag is the answer";
        EXPECT_EQ(button->getTitleForState(engine::Control::State::NORMAL), titles[answer]);
        EXPECT_FLOAT_EQ(button->getTitleTTFSizeForState(engine::Control::State::NORMAL), 25.0f);
    }
}

// Form 3b has no question of its own, so the label keeps the layout's "…" and the first button its
// "A". Pressing the second still stores 1 and closes the dialog.
TEST_F(LevelUpDialogsTest, WithoutAQuestionTheLayoutTextsStayAndTheAnswerStillWorks) {
    DataManager::getInstance()->setMainCharacterKey(engine::Value("3b"));
    EvolutionChoiceDialog* question = EvolutionChoiceDialogCreator::createLayer(3);
    ASSERT_NE(question, nullptr);
    question->show();
    EXPECT_EQ(question->getQuestionLabel()->getString(), "…");
    EXPECT_EQ(question->getChoice(0)->getTitleForState(engine::Control::State::NORMAL), "A");
    tapOn(question->getChoice(1));
    EXPECT_EQ(DataManager::getInstance()->getEvolutionChoiced(), 1);
    EXPECT_EQ(shown<EvolutionChoiceDialog>(), nullptr);
}

TEST_F(LevelUpDialogsTest, QuestionModeStoresThenPostsTheAnswerEvenDuringItsOpening) {
    DataManager::getInstance()->setMainCharacterKey(engine::Value("2"));
    int storedWhenPosted = -1;
    int objectTag = -1;
    // Reads the stored answer from inside the notification, the only point at which storing before
    // posting can be told from storing after it. The object passed along is a node whose tag is
    // the answer.
    engine::NotificationCenter::getInstance()->addObserver(scene, "sim_evolution_choiced", [&](engine::Ref* object) {
        storedWhenPosted = DataManager::getInstance()->getEvolutionChoiced();
        if (auto* node = dynamic_cast<engine::Node*>(object)) objectTag = node->getTag();
    });
    auto* recorder = engine::createAutoreleased<KeyRecorder>();
    // The recorder is autoreleased, so without this reference it could be freed once frames run,
    // while the dialog may still call it.
    engine::RefPtr<KeyRecorder> keep(recorder);
    EvolutionChoiceDialog* question = EvolutionChoiceDialogCreator::createLayer(2);
    ASSERT_NE(question, nullptr);
    // Set although this mode must not use it: the empty key list below proves something only when
    // a handler is there to be called.
    question->setLvupStringHandler(recorder, &KeyRecorder::receive);
    question->show();
    advance(0.05);  // the 0.2-second opening is still running
    tapOn(question->getChoice(1));

    EXPECT_EQ(storedWhenPosted, 1);
    EXPECT_EQ(objectTag, 1);
    EXPECT_TRUE(recorder->keys.empty()) << "question mode calls no handler";
    EXPECT_EQ(shown<EvolutionChoiceDialog>(), nullptr);
    // The observer captures local variables by reference, so it must be gone before this function
    // returns; a later post would write to dead stack memory.
    engine::NotificationCenter::getInstance()->removeAllObservers(scene);
}

// The second argument 1 selects the mode in which the answer goes to the handler instead of a
// notification. The key is built from the stored form and the answer: form "5" and answer 1 give
// "evolution_5_1".
TEST_F(LevelUpDialogsTest, TalkModeHandsTheKeyOfTheFormAboutToEvolveAndPostsNothing) {
    DataManager::getInstance()->setMainCharacterKey(engine::Value("5"));
    auto* recorder = engine::createAutoreleased<KeyRecorder>();
    engine::RefPtr<KeyRecorder> keep(recorder);
    EvolutionChoiceDialog* question = EvolutionChoiceDialogCreator::createLayer(5, 1);
    ASSERT_NE(question, nullptr);
    question->setLvupStringHandler(recorder, &KeyRecorder::receive);
    question->setBackground("ccbResources/Evolution/evolution_bg_5.png");
    question->show();
    clearPosts();
    tapOn(question->getChoice(1));

    EXPECT_EQ(recorder->keys, std::vector<std::string>{"evolution_5_1"});
    // The recorder saw 1 during the call, so here too the answer is stored first and handed over
    // afterwards.
    EXPECT_EQ(recorder->storedChoiceSeen, 1);
    EXPECT_EQ(count("sim_evolution_choiced"), 0);
    EXPECT_EQ(shown<EvolutionChoiceDialog>(), nullptr);
}

// Both extras are optional: with neither a handler nor a picture, a press must still store the
// answer and close the dialog.
TEST_F(LevelUpDialogsTest, TalkModeWithoutAHandlerOrPictureStoresTheAnswerAndCloses) {
    DataManager::getInstance()->setMainCharacterKey(engine::Value("5"));
    EvolutionChoiceDialog* question = EvolutionChoiceDialogCreator::createLayer(5, 1);
    ASSERT_NE(question, nullptr);
    const std::size_t children = question->getChildren().size();
    question->setBackground("");
    EXPECT_EQ(question->getChildren().size(), children) << "an empty path shows nothing";
    question->show();
    tapOn(question->getChoice(0));
    EXPECT_EQ(DataManager::getInstance()->getEvolutionChoiced(), 0);
    EXPECT_EQ(shown<EvolutionChoiceDialog>(), nullptr);
}

// --- the evolution result ---

TEST_F(LevelUpDialogsTest, TheResultShowsTheFormsPicturesAndOnlyItsPresentCount) {
    // `number` is the form's picture number, padded to two digits in the path: 4 gives chara04.png
    // and 12 gives chara12.png.
    struct Case {
        const char* form;
        int presentCount;
        int number;
        const char* event;  // category, action with the level, label with the name and key
    };
    for (const Case& c :
         {Case{"3b", 2, 4, "LevelUp Level_3 Dew Hati_3b 0"}, Case{"7d", 5, 12, "LevelUp Level_7 Night Bloom_7d 0"}}) {
        EvolutionDialog* result = EvolutionDialogCreator::createLayer(c.form);
        ASSERT_NE(result, nullptr);
        result->show();
        // The longest path here has 64 characters, so it fits with its terminator; snprintf would
        // cut a longer one short instead of overrunning the buffer.
        char name[96];
        std::snprintf(name, sizeof name, "ccbResources/PicBookDialog/MainCharaDetail/Character/chara%02d.png",
                      c.number);
        EXPECT_EQ(result->getCharacterPicturePath(), name) << c.form;
        EXPECT_EQ(result->getCharaPosition()->getChildren().size(), 1u) << c.form;
        EXPECT_FALSE(result->getNamePlate()->isVisible()) << c.form;
        EXPECT_FALSE(result->getMetapsButton()->isVisible()) << c.form;
        // Counting the visible pictures is needed besides the tag check, because a result that
        // shows none of them would pass the tag check unnoticed.
        int visible = 0;
        for (engine::Node* count : result->getPresentCounts()->getChildren()) {
            if (count->isVisible()) {
                ++visible;
                EXPECT_EQ(count->getTag(), c.presentCount) << c.form;
            }
        }
        EXPECT_EQ(visible, 1) << c.form;
        EXPECT_TRUE(logged(std::string("GoogleAnalytics::trackEvent ") + c.event)) << c.form;
        result->hide();
    }
}

// The first share decides for the whole dialog. Two shares earn one request when the first is
// twitter or facebook, and none when the first is line, even if twitter follows.
TEST_F(LevelUpDialogsTest, OnlyTheFirstShareOfADialogAsksForTheRewardAndLineForfeitsIt) {
    struct Case {
        const char* what;
        // The tags of the share buttons in the order they are pressed: 1 is line, 2 twitter and 3
        // facebook.
        std::vector<int> networks;
        int rewardPosts;
    };
    const Case cases[] = {
        {"twitter twice", {2, 2}, 1},
        {"facebook then twitter", {3, 2}, 1},
        {"line then twitter", {1, 2}, 0},
    };
    for (const Case& c : cases) {
        // A new dialog for each case, since whether a share has already happened is remembered per
        // dialog.
        EvolutionDialog* result = EvolutionDialogCreator::createLayer("2");
        ASSERT_NE(result, nullptr);
        result->show();
        clearPosts();
        for (int network : c.networks) tapOn(findButtonTagged(result->getChildren().front(), network));
        EXPECT_EQ(count("sns_share_level_up"), c.rewardPosts) << c.what;
        EXPECT_TRUE(result->isShared()) << c.what;
        result->hide();
    }
}

// Due means not yet reviewed and either past level 2 or with at least one clear. Level 2 with no
// clear is the first evolution and asks nothing; level 2 after one clear asks.
TEST_F(LevelUpDialogsTest, TheReviewIsDueAfterEveryEvolutionButTheFirstUntilReviewed) {
    struct Case {
        int level;
        int clears;
        bool reviewed;
        bool due;
    };
    // Keep the rows in rising order of `clears`: the loop below can only add clears, so a row with
    // fewer than the one before it would run with too many.
    const Case cases[] = {
        {2, 0, false, false},
        {3, 0, false, true},
        {2, 1, false, true},
        {5, 2, true, false},
    };
    for (const Case& c : cases) {
        DataManager* data = DataManager::getInstance();
        data->setMainCharacterLevel(c.level);
        while (data->getTotalGameClear() < c.clears) data->addTotalGameClear();
        data->setReviewed(c.reviewed);
        EXPECT_EQ(EvolutionDialog::reviewIsDue(), c.due) << c.level << " " << c.clears << " " << c.reviewed;
    }
}

// --- the review request ---

TEST_F(LevelUpDialogsTest, AReviewGivesOnePointOnceAndOpensTheStoreAndTheMessage) {
    // The reward is measured against this count, so the test does not depend on how many points
    // the player starts with.
    const int before = common::PointManager::getPointCount();
    ReviewDialog* review = ReviewDialogCreator::createLayer();
    ASSERT_NE(review, nullptr);
    review->show();
    EXPECT_EQ(review->getComment()->getString(), ReviewDialog::kComment);
    // Waits out the opening so that the tap reaches a dialog at rest.
    advance(0.25);
    engine::ControlButton* button = findButtonTagged(review, 1);
    tapOn(button);
    EXPECT_EQ(common::PointManager::getPointCount(), before + 1);
    EXPECT_TRUE(DataManager::getInstance()->isReviewed());
    ASSERT_NE(shown<GeneralDialog>(), nullptr);
    EXPECT_FALSE(button->isEnabled());

    // The message lies over the review dialog and has to go first. Otherwise the second tap might
    // never reach the button, and the unchanged count would prove nothing about its being
    // disabled.
    testsupport::required(shown<GeneralDialog>(), "the message")->hide();
    tapOn(button);
    EXPECT_EQ(common::PointManager::getPointCount(), before + 1) << "the button is disabled";
    EXPECT_EQ(shown<ReviewDialog>(), review) << "a review leaves the dialog open";
}

// --- the restart confirmation ---

TEST_F(LevelUpDialogsTest, RestartTakesTwoPressesAfterAClearAndOneFromTheSettings) {
    // After a clear the restart takes two presses, the first only replacing the congratulating
    // text with the plain one. From the settings the plain text shows at once and a single press
    // restarts.
    struct Case {
        int mode;
        bool congratulates;  // the cleared confirmation shows first, and asks once more
    };
    for (const Case& c : {Case{RestartDialog::kAfterGameClear, true}, Case{RestartDialog::kFromSettings, false}}) {
        SCOPED_TRACE(c.mode);
        RestartDialog* restart = RestartDialogCreator::createLayer(c.mode);
        ASSERT_NE(restart, nullptr);
        restart->show();
        advance(0.25);
        // Cleared after the opening, so the check that the first press posts nothing is not upset
        // by notices from showing the dialog.
        clearPosts();
        EXPECT_EQ(restart->getClearedConfirmText()->isVisible(), c.congratulates);
        EXPECT_EQ(restart->getConfirmText()->isVisible(), !c.congratulates);
        if (c.congratulates) {
            tapOn(findButtonTagged(restart, 1));
            EXPECT_TRUE(posts.empty()) << "the first press only changes the confirmation";
            EXPECT_FALSE(restart->getClearedConfirmText()->isVisible());
            EXPECT_TRUE(restart->getConfirmText()->isVisible());
        }
        ASSERT_EQ(shown<RestartDialog>(), restart);
        tapOn(findButtonTagged(restart, 1));
        // Keeps only the two notices that matter, in the order posted: the restart must come
        // before the menu is told that the dialog has closed.
        std::vector<std::string> seen;
        for (const std::string& name : posts) {
            if (name == "sim_restart" || name == "sim_main_menu_dialog_close") seen.push_back(name);
        }
        EXPECT_EQ(seen, (std::vector<std::string>{"sim_restart", "sim_main_menu_dialog_close"}));
        EXPECT_EQ(shown<RestartDialog>(), nullptr);
    }
}

TEST_F(LevelUpDialogsTest, CancellingTheRestartPostsOnlyTheMenuClose) {
    for (int mode : {RestartDialog::kAfterGameClear, RestartDialog::kFromSettings}) {
        RestartDialog* restart = RestartDialogCreator::createLayer(mode);
        ASSERT_NE(restart, nullptr);
        restart->show();
        advance(0.25);
        clearPosts();
        tapOn(findButtonTagged(restart, 2));
        std::vector<std::string> seen;
        for (const std::string& name : posts) {
            // A prefix test: rfind from position 0 can match only at the start. All "sim_" notices
            // are kept, so a "sim_restart" posted by cancelling would turn up in the list and fail
            // the comparison.
            if (name.rfind("sim_", 0) == 0) seen.push_back(name);
        }
        EXPECT_EQ(seen, std::vector<std::string>{"sim_main_menu_dialog_close"}) << mode;
        EXPECT_EQ(shown<RestartDialog>(), nullptr);
    }
}

}  // namespace
}  // namespace leveluptest
