// The level-up road on the main screen: from the need reached to the new form stored and
// shown, through each evolution method and the conversations before and after.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Common/DataManager.h"
#include "Common/SimFunc.h"
#include "Common/TypewriterLayer.h"
#include "GameDialog/EvolutionChoiceDialog.h"
#include "GameDialog/EvolutionDialog.h"
#include "GameDialog/ReviewDialog.h"
#include "GameItems/ExpItem.h"
#include "GameItems/MenuButtonLayer.h"
#include "GameItems/MenuLayer.h"
#include "GameItems/SubMessage.h"
#include "MainCharacter.h"
#include "engine/scene/LayerColor.h"
#include "game/levelup/LevelUpFixture.h"

namespace leveluptest {
namespace {

using common::DataManager;

class LevelUpRoadTest : public LevelUpFixture {
protected:
    static DataManager* data() { return DataManager::getInstance(); }
    static std::string storedKey() { return data()->getMainCharacterKey().asString(); }

    // Finds the first post of that name. A name that was never posted yields the length of the
    // list and so compares as later than every real post, which is why the tests check the counts
    // before they compare positions.
    std::size_t indexOfPost(const std::string& name) const {
        const std::vector<std::string> names = postNames();
        return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
    }
    int countOfPost(const std::string& name) const {
        const std::vector<std::string> names = postNames();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    bool fieldShown() const { return screen->getMenuLayer()->isVisible() && screen->getMenuButtonLayer()->isVisible(); }
    // Lets the level-up animation end and closes the evolution result with its close button.
    void closeEvolutionResult() {
        // The result dialog appears only when the animation is over, so looking for it any earlier
        // would find null. The assertion leaves only this helper; a calling test still runs its
        // next lines.
        advance(kAnimationSeconds);
        auto* result = dialog<EvolutionDialog>();
        ASSERT_NE(result, nullptr);
        tapOn(findButtonTagged(result, 10));
    }
};

// Follows one level-up along its time line. Level, stored key and picture book change as soon as
// the item is collected, while the field is hidden and the screen is busy. The displayed character
// is checked only after the animation, together with the emptied EXP bar.
TEST_F(LevelUpRoadTest, ANamedNextFormIsStoredAndShownWhenTheAnimationEnds) {
    enterAt(1, "1");
    collect();

    EXPECT_EQ(data()->getMainCharacterLevel(), 2);
    EXPECT_EQ(storedKey(), "2");
    EXPECT_TRUE(data()->haveMainCharacter("2"));
    EXPECT_TRUE(logged("図鑑開放[2]"));
    EXPECT_TRUE(screen->isBusy());
    EXPECT_FALSE(screen->getMenuLayer()->isVisible());
    EXPECT_FALSE(screen->getMenuButtonLayer()->isVisible());
    EXPECT_FALSE(screen->getSubMessage()->isVisible());
    EXPECT_EQ(dialog<EvolutionDialog>(), nullptr) << "the result waits for the animation";

    // Three seconds lie inside the 4.56 second animation: the white layer already covers
    // everything, but the result must not be there yet. The next advance adds the remaining 1.66
    // seconds, margin included.
    advance(3.0);
    ASSERT_NE(screen->getWhiteLayer(), nullptr);
    EXPECT_EQ(screen->getWhiteLayer()->getOpacity(), 255);
    EXPECT_EQ(dialog<EvolutionDialog>(), nullptr);

    advance(kAnimationSeconds - 3.0);
    ASSERT_NE(dialog<EvolutionDialog>(), nullptr);
    EXPECT_TRUE(logged("進化キャラダイアログを表示"));
    EXPECT_FALSE(screen->isBusy());
    EXPECT_EQ(data()->getCurrentExp(), 0);
    EXPECT_EQ(screen->getMainCharacter()->getCharacterKey().asString(), "2");
    EXPECT_EQ(screen->getSubMessage()->getTutorialStep(), 0);
    advance(1.6);
    EXPECT_EQ(screen->getWhiteLayer()->getOpacity(), 0);
}

TEST_F(LevelUpRoadTest, ANamedNextFormIsTheLastCandidateThatNamesOne) {
    auto candidate = [](const char* key) {
        return engine::Value(engine::ValueMap{{"characterKey", engine::Value(key)}});
    };
    // The empty entry at the end names no form and is passed over, so "3a" wins as the last one
    // with a key, although "2" and "3b" come before it. Checking that "2" is not owned shows that
    // the earlier candidates are not handed out on the way.
    useCandidates("1", {candidate("2"), candidate("3b"), candidate("3a"), engine::Value(engine::ValueMap{})});
    enterAt(1, "1");
    collect();
    EXPECT_EQ(storedKey(), "3a");
    EXPECT_EQ(data()->getMainCharacterLevel(), 2);
    EXPECT_TRUE(data()->haveMainCharacter("3a"));
    EXPECT_FALSE(data()->haveMainCharacter("2"));
}

TEST_F(LevelUpRoadTest, ClosingTheFirstEvolutionShowsTheFieldEndsTheRoadAndShowsAnInterstitial) {
    enterAt(1, "1");
    collect();
    // Drops the posts of entering and levelling up, so the counts below cover only what closing
    // the result causes.
    clearPosts();
    closeEvolutionResult();

    EXPECT_EQ(dialog<ReviewDialog>(), nullptr) << "no review after the first evolution of the first play";
    EXPECT_EQ(dialog<EvolutionDialog>(), nullptr);
    ASSERT_EQ(countOfPost("sim_evolution_dialog_close"), 1);
    ASSERT_EQ(countOfPost("sim_evolution_after_talk_end"), 1);
    EXPECT_LT(indexOfPost("sim_evolution_dialog_close"), indexOfPost("sim_evolution_after_talk_end"));
    EXPECT_TRUE(fieldShown());
    // Brackets the delay of the interstitial: nothing after 0.5 seconds, exactly one after 0.7.
    advance(0.5);
    EXPECT_EQ(interstitialsShown(), 0);
    advance(0.2);
    EXPECT_EQ(interstitialsShown(), 1);
}

// One meeting with the talk before the evolution. badgePosts is the expected count for each of the
// two badge notifications, not their sum, and what becomes the suffix of the test name.
struct BadgeCase {
    const char* what;
    bool metBefore;
    int badgePosts;
};

class BeforeEvolutionBadgeTest : public LevelUpRoadTest, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(BeforeEvolutionBadgeTest, TheTalkBeforeTheQuestionLightsTheBadgesOnlyTheFirstTime) {
    // Setting the flag before the screen is entered makes the talk count as already met. The flag
    // must be set after the talk starts in both cases, but only the first meeting may post.
    if (GetParam().metBefore) common::SimFunc::setBatchList("before_evolution_2", true);
    enterAt(2, "2");
    clearPosts();
    collect();

    ASSERT_NE(conversation(), nullptr);
    EXPECT_TRUE(data()->openedStory("before_evolution_2"));
    EXPECT_EQ(countOfPost("sim_menu_batch0_on"), GetParam().badgePosts);
    EXPECT_EQ(countOfPost("sim_menu_batch9_on"), GetParam().badgePosts);
    // With no badge posts both positions would equal the length of the list, and the strict
    // comparison would fail, so the order is checked only for the first meeting.
    if (GetParam().badgePosts) {
        EXPECT_LT(indexOfPost("sim_menu_batch0_on"), indexOfPost("sim_menu_batch9_on"));
    }
    EXPECT_TRUE(common::SimFunc::getBatchList("before_evolution_2"));
    EXPECT_EQ(dialog<EvolutionChoiceDialog>(), nullptr) << "the question waits for the talk";

    // A value other than zero is planted while the talk is open, so the zero read after it proves
    // that the end of the talk resets the sub story.
    data()->setOpenSubStory(66);
    ASSERT_TRUE(playConversationToEnd());
    auto* question = dialog<EvolutionChoiceDialog>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getMode(), EvolutionChoiceDialog::kQuestionMode);
    EXPECT_EQ(data()->openedSubStory(), 0);
    EXPECT_FALSE(screen->getMenuButtonLayer()->isVisible());
    EXPECT_TRUE(screen->isBusy());
}

INSTANTIATE_TEST_SUITE_P(Meetings, BeforeEvolutionBadgeTest,
                         ::testing::Values(BadgeCase{"first", false, 1}, BadgeCase{"second", true, 0}),
                         [](const ::testing::TestParamInfo<BadgeCase>& c) { return std::string(c.param.what); });

// With the talk removed from the content, the question opens directly on collecting the item, and
// the items on the field are hidden behind it. Other tests use the same removal to reach the
// question without playing a conversation first.
TEST_F(LevelUpRoadTest, WithoutItsTalkInTheScriptsAFormEvolvesAtOnce) {
    useContentWithoutConversations({"before_evolution_2"});
    enterAt(2, "2");
    collect();
    EXPECT_EQ(conversation(), nullptr);
    EXPECT_NE(dialog<EvolutionChoiceDialog>(), nullptr);
    for (ExpItem* item : items()) EXPECT_FALSE(item->isVisible());
}

// Playing the talk to its end gives end code 3, and the second part opens before the form changes
// to "4". The next test takes the same road with the skip button, which gives code 0, leaves the
// second part unopened and still ends at "4".
TEST_F(LevelUpRoadTest, FormNumberThreeFollowsItsTalkWithASecondPart) {
    enterAt(3, "3a");
    collect();
    ASSERT_TRUE(playConversationToEnd());
    EXPECT_TRUE(logged("会話のキーきーきーきーきー:3"));
    EXPECT_TRUE(data()->openedStory("before_evolution_3_2"));
    EXPECT_EQ(storedKey(), "4");
    EXPECT_EQ(data()->getMainCharacterLevel(), 4);
}

TEST_F(LevelUpRoadTest, SkippingTheTalkOfFormThreeSkipsItsSecondPart) {
    enterAt(3, "3a");
    collect();
    skipConversation();
    EXPECT_EQ(conversation(), nullptr);
    EXPECT_TRUE(logged("会話のキーきーきーきーきー:0"));
    EXPECT_FALSE(data()->openedStory("before_evolution_3_2"));
    EXPECT_EQ(storedKey(), "4") << "the evolution still goes on";
}

struct AnswerCase {
    int answer;
    const char* form;
};

class EvolutionAnswerTest : public LevelUpRoadTest, public ::testing::WithParamInterface<AnswerCase> {};

// The tag of the pressed button is also the stored answer: button 0 leads from form "2" to "3a"
// and button 1 to "3b". A single press must close the question, post the choice once and raise the
// level from 2 to 3.
TEST_P(EvolutionAnswerTest, TheAnswerButtonPicksTheFormOfItsCondition) {
    useContentWithoutConversations({"before_evolution_2"});
    enterAt(2, "2");
    collect();
    auto* question = dialog<EvolutionChoiceDialog>();
    ASSERT_NE(question, nullptr);
    clearPosts();
    tapOn(findButtonTagged(question, GetParam().answer));

    EXPECT_EQ(dialog<EvolutionChoiceDialog>(), nullptr);
    EXPECT_EQ(data()->getEvolutionChoiced(), GetParam().answer);
    EXPECT_EQ(countOfPost("sim_evolution_choiced"), 1);
    EXPECT_EQ(storedKey(), GetParam().form);
    EXPECT_EQ(data()->getMainCharacterLevel(), 3);
}

INSTANTIATE_TEST_SUITE_P(Answers, EvolutionAnswerTest, ::testing::Values(AnswerCase{0, "3a"}, AnswerCase{1, "3b"}),
                         [](const ::testing::TestParamInfo<AnswerCase>& c) {
                             return "answer" + std::to_string(c.param.answer);
                         });

// In talk mode an answer does not evolve the form directly. It opens the story named after form
// and answer, here "evolution_5_1", and the choice notification is not posted by the tap. The form
// stays "5" until that talk closes, then becomes "6b".
TEST_F(LevelUpRoadTest, TalkModeShowsThePictureAndEvolvesWhenTheTalkAboutTheAnswerCloses) {
    enterAt(5, "5");
    collect();
    auto* question = dialog<EvolutionChoiceDialog>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getMode(), EvolutionChoiceDialog::kTalkMode);
    EXPECT_TRUE(logged("evolutionImagePath[ccbResources/Evolution/evolution_bg_5.png]"));
    bool pictureBehind = false;
    // Any child with a z-order of -1 is enough; a negative order draws it behind the question's
    // own content.
    for (engine::Node* child : question->getChildren()) pictureBehind |= child->getLocalZOrder() == -1;
    EXPECT_TRUE(pictureBehind);

    clearPosts();
    tapOn(findButtonTagged(question, 1));
    EXPECT_EQ(countOfPost("sim_evolution_choiced"), 0);
    ASSERT_NE(conversation(), nullptr);
    EXPECT_TRUE(data()->openedStory("evolution_5_1"));
    EXPECT_EQ(storedKey(), "5") << "the form changes when the talk closes";
    advance(2.5);
    EXPECT_FALSE(screen->getMenuLayer()->isVisible()) << "the talk hides the field";

    ASSERT_TRUE(playConversationToEnd());
    EXPECT_EQ(storedKey(), "6b");
    EXPECT_EQ(data()->getMainCharacterLevel(), 6);
}

TEST_F(LevelUpRoadTest, AnAnswerWithoutAFormKeepsTheFormAndAsksAgainAtTheNextItem) {
    useContentWithoutConversations({"before_evolution_2"});
    enterAt(2, "2");
    collect();
    ASSERT_TRUE(screen->isBusy());
    // Stores the answer and calls the handler directly instead of pressing a button, because 7
    // matches no candidate of form "2". The level-up must then be given up cleanly: same form and
    // level, screen no longer busy, field visible again.
    data()->setEvolutionChoiced(7);
    screen->levelUpEvolutionChoiced(nullptr);

    EXPECT_EQ(data()->getMainCharacterLevel(), 2);
    EXPECT_EQ(storedKey(), "2");
    EXPECT_TRUE(logged("form 2 has no next form for the answer 7"));
    EXPECT_FALSE(screen->isBusy());
    EXPECT_TRUE(fieldShown());
    EXPECT_TRUE(common::SimFunc::getMainCharacterInfo().at("infoExists").asBool());

    // The next item fills the bar again and the question comes back; an answer of the record evolves.
    screen->getDialogContainer()->removeAllChildren();
    // The handler was called without a button press, so the old question had to be taken out of
    // the container first. Left there, it would satisfy the lookup below even if no new question
    // had opened.
    collect();
    EXPECT_TRUE(screen->isBusy());
    ASSERT_NE(dialog<EvolutionChoiceDialog>(), nullptr);
    data()->setEvolutionChoiced(1);
    screen->levelUpEvolutionChoiced(nullptr);
    EXPECT_EQ(data()->getMainCharacterLevel(), 3);
    EXPECT_EQ(storedKey(), "3b");
}

TEST_F(LevelUpRoadTest, TheAfterEvolutionTalkEndsTheEvolutionOnceWhenItCloses) {
    useContentWithoutConversations({"before_evolution_2"});
    // With the review marked as done, closing the result leads straight to the talk and no review
    // dialog comes between them.
    data()->setReviewed(true);
    enterAt(2, "2");
    collect();
    tapOn(findButtonTagged(dialog<EvolutionChoiceDialog>(), 1));
    clearPosts();
    closeEvolutionResult();

    EXPECT_EQ(countOfPost("sim_evolution_dialog_close"), 1);
    ASSERT_NE(conversation(), nullptr);
    EXPECT_TRUE(data()->openedStory("evolution_3b_1"));
    EXPECT_EQ(countOfPost("sim_evolution_after_talk_end"), 0);
    ASSERT_TRUE(playConversationToEnd());
    // The extra second gives a repeated end post time to show up, so a count of one means it came
    // once. It also outlasts the delay before the interstitial.
    advance(1.0);
    EXPECT_EQ(countOfPost("sim_evolution_after_talk_end"), 1);
    EXPECT_EQ(interstitialsShown(), 1);
}

// While the review is open the road stands still and neither notification has been posted. Closing
// it posts both within the same tap, since no talk follows this evolution.
TEST_F(LevelUpRoadTest, ALaterEvolutionAsksForAReviewWhoseCloseRunsTheRoad) {
    enterAt(3, "3b");
    collect();
    clearPosts();
    closeEvolutionResult();
    auto* review = dialog<ReviewDialog>();
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(dialog<EvolutionDialog>(), nullptr);
    EXPECT_EQ(countOfPost("sim_evolution_dialog_close"), 0);
    EXPECT_EQ(countOfPost("sim_evolution_after_talk_end"), 0);

    advance(0.3);
    tapOn(findButtonTagged(review, 2));
    EXPECT_EQ(dialog<ReviewDialog>(), nullptr);
    EXPECT_EQ(countOfPost("sim_evolution_dialog_close"), 1);
    EXPECT_EQ(countOfPost("sim_evolution_after_talk_end"), 1) << "form 4 has no talk after its evolution";
    EXPECT_TRUE(fieldShown());
}

// Here the review and the talk both follow the evolution, so the two notifications come apart:
// closing the review posts the dialog close and starts the talk, and only the end of the talk
// posts the end of the road, with one interstitial after it.
TEST_F(LevelUpRoadTest, AReviewClosedBeforeTheAfterEvolutionTalkLetsTheTalkEndTheRoad) {
    useContentWithoutConversations({"before_evolution_2"});
    enterAt(2, "2", MainGame::kExpPerItem, 1);  // after a game clear every evolution asks for a review
    collect();
    tapOn(findButtonTagged(dialog<EvolutionChoiceDialog>(), 1));
    clearPosts();
    closeEvolutionResult();
    auto* review = dialog<ReviewDialog>();
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(conversation(), nullptr);

    advance(0.3);
    tapOn(findButtonTagged(review, 2));
    EXPECT_EQ(dialog<ReviewDialog>(), nullptr);
    EXPECT_EQ(countOfPost("sim_evolution_dialog_close"), 1);
    ASSERT_NE(conversation(), nullptr) << "the talk about the evolution plays on the main screen";
    EXPECT_TRUE(data()->openedStory("evolution_3b_1"));
    EXPECT_EQ(countOfPost("sim_evolution_after_talk_end"), 0);
    ASSERT_TRUE(playConversationToEnd());
    advance(1.0);
    EXPECT_EQ(countOfPost("sim_evolution_after_talk_end"), 1);
    EXPECT_EQ(interstitialsShown(), 1);
}

}  // namespace
}  // namespace leveluptest
