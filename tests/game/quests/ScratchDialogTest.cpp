/*
 * Follows the scratch dialog from the placing of its prizes through scratching to the payout on
 * closing. Scripted random draws fix which cover hides which prize, open() shows the dialog and
 * drops what the opening recorded, and scratch() sends one touch to a cover's control. The tests
 * then read the dialog's state, the posts gathered by the notification hook, the captured log and
 * the recorded audio calls. Draws have to be scripted before the dialog is created, and time
 * passes through advance().
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "Common/DataManager.h"
#include "Common/PointManager.h"
#include "GameDialog/ScratchDialog.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Seams.h"
#include "engine/events/NotificationCenter.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "game/quests/QuestsFixture.h"
#include "support/Required.h"

namespace questtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ScratchDialogTest : public QuestsFixture {
protected:
    void SetUp() override {
        QuestsFixture::SetUp();
        // A post that carries a node is recorded with the node's tag, as in
        // "sim_exp_item_present(10)", so the expected lists check the amount as well as the name.
        engine::NotificationCenter::getInstance()->setPostHook([this](const std::string& name, engine::Ref* object) {
            auto* node = dynamic_cast<engine::Node*>(object);
            posts.push_back(node ? name + "(" + std::to_string(node->getTag()) + ")" : name);
        });
        // A finished first playthrough, so the interstitial's rate is not lowered.
        common::DataManager::getInstance()->addTotalGameClear();
        startMainScreen();
    }

    // Shown with the sample layout's three prizes (bread, 1, 10) and the given draws.
    ScratchDialog* open(std::deque<uint32_t> draws = {0, 0, 1, 0, 2, 0}) {
        // Scripted ahead of createLayer(), so that draws made while the dialog is built already
        // come from this list.
        scriptDraws(std::move(draws));
        ScratchDialog* dialog = testsupport::required(ScratchDialogCreator::createLayer(), "the scratch dialog");
        dialog->show();
        advance(0.25);
        clearPosts();
        audio->clearCalls();
        return dialog;
    }
    static engine::Node* cover(ScratchDialog* dialog, int number) {
        return testsupport::required(dialog->getCovers()->getChildByTag(number), "cover " + std::to_string(number));
    }
    static engine::Node* control(ScratchDialog* dialog, int number) {
        // The control is the cover's first child. Its tag holds what the cover pays, while the
        // cover's own tag is its number from 1 to 6.
        return cover(dialog, number)->getChildren().at(0);
    }
    static void scratch(ScratchDialog* dialog, int number) {
        dialog->onCover(control(dialog, number), engine::ControlEvent::TOUCH_DOWN);
    }
    static engine::Sprite* prizeSprite(ScratchDialog* dialog, size_t index) {
        return testsupport::required(dynamic_cast<engine::Sprite*>(dialog->getItemSprites()->getChildren().at(index)),
                                     "prize sprite " + std::to_string(index));
    }
};

TEST_F(ScratchDialogTest, PrizesGoUnderDistinctCoversAndTheBreadMayTurnIntoAnItem) {
    // Bread: cover 3, turned; the 1-item prize draws 3 again, then cover 1; the 10-item prize cover 5.
    ScratchDialog* dialog = open({2, 1, 2, 0, 1, 4, 0});
    // A prize takes one draw for its cover (draw + 1) and one for the turn, and a taken cover
    // costs another draw: 2 for the bread, 3 for the 1-item prize, 2 for the last, 7 in all.
    EXPECT_EQ(engine::Random::drawCount(), 7u);
    EXPECT_TRUE(dialog->getItemSprites()->isVisible());

    engine::Sprite* bread = prizeSprite(dialog, 0);
    EXPECT_EQ(bread->getTag(), ScratchDialog::kOneItem);
    EXPECT_EQ(bread->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("scratch_item00.png"));
    // The turned bread gains one child, set at 28 % of the sprite's height; bread that stays bread
    // has none.
    ASSERT_EQ(bread->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(bread->getChildren()[0]->getPositionY(), bread->getContentSize().height * 0.28f);

    struct Placed {
        size_t sprite;
        int cover;
        int controlTag;
    };
    for (const Placed& p : {Placed{0, 3, 1}, Placed{1, 1, 1}, Placed{2, 5, 10}}) {
        SCOPED_TRACE(p.cover);
        EXPECT_EQ(prizeSprite(dialog, p.sprite)->getPosition(), cover(dialog, p.cover)->getPosition());
        // The turned bread's control carries 1, not the bread's tag, so that cover pays like a
        // one-item prize.
        EXPECT_EQ(control(dialog, p.cover)->getTag(), p.controlTag);
    }
    // Covers without a prize keep the control's tag 1: one EXP item.
    for (int empty : {2, 4, 6}) EXPECT_EQ(control(dialog, empty)->getTag(), 1);
    EXPECT_TRUE(logged("1 : 1なら変更"));
}

// The second draw of each pair decides the turn: the bread gets 0 and stays. The other two prizes
// draw an odd 1 here, which shows that the pairs are read in order and the bread looks at its own.
TEST_F(ScratchDialogTest, TheBreadStaysBreadOnAnEvenDraw) {
    ScratchDialog* dialog = open({0, 0, 1, 1, 2, 1});
    EXPECT_EQ(prizeSprite(dialog, 0)->getTag(), ScratchDialog::kBread);
    EXPECT_EQ(prizeSprite(dialog, 0)->getChildrenCount(), 0u);
    EXPECT_EQ(control(dialog, 1)->getTag(), ScratchDialog::kBread);
}

// Each touch takes 20 from an 8-bit opacity: 255 gives 235, 19 wraps round to 255, and 4 wraps to
// 240. At 255 no cover is locked yet; 240 locks the cover but leaves the decision open; 235 and
// 220 decide.
TEST_F(ScratchDialogTest, ACoverDecidesOnceItsOpacityDropsTo239OrBelow) {
    struct Case {
        int startOpacity;
        std::vector<int> opacities;  // after each event until decided
        std::vector<int> locked;     // scratchedCover after each event
    };
    const Case cases[] = {
        {255, {235}, {4}},
        {19, {255, 235}, {0, 4}},
        {4, {240, 220}, {4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startOpacity);
        ScratchDialog* dialog = open();
        cover(dialog, 4)->setOpacity(static_cast<uint8_t>(c.startOpacity));
        for (size_t i = 0; i < c.opacities.size(); ++i) {
            // Scratching must still be enabled before every listed touch, so the decision has to
            // fall on the last one and no earlier.
            EXPECT_TRUE(dialog->isScratchEnabled());
            scratch(dialog, 4);
            EXPECT_EQ(cover(dialog, 4)->getOpacity(), c.opacities[i]);
            EXPECT_EQ(dialog->getScratchedCover(), c.locked[i]);
        }
        EXPECT_FALSE(dialog->isScratchEnabled());
        // Empties the container, so the next round starts with a dialog of its own.
        container->removeAllChildren();
    }
}

TEST_F(ScratchDialogTest, OnlyTheFirstCoverCountsAndNothingAfterTheDecision) {
    ScratchDialog* dialog = open();  // prizes under covers 1 (bread), 2 (1) and 3 (10)
    // From 4 the first touch wraps to 240, which locks cover 3 without deciding. That leaves room
    // to try another cover in between.
    cover(dialog, 3)->setOpacity(4);
    scratch(dialog, 3);
    ASSERT_EQ(dialog->getScratchedCover(), 3);
    scratch(dialog, 1);
    EXPECT_EQ(cover(dialog, 1)->getOpacity(), 255);
    // The second touch on the locked cover brings 240 to 220 and decides for its prize, 10.
    scratch(dialog, 3);
    EXPECT_EQ(dialog->getPrize(), 10);
    advance(0.5);
    scratch(dialog, 3);  // during the fade
    EXPECT_EQ(dialog->getPrize(), 10);

    EXPECT_FALSE(dialog->getResults()->isVisible());
    // The results are hidden 0.5 s after the decision and visible at 1.35 s, when the cover has
    // faded to 0.
    advance(0.85);
    EXPECT_TRUE(dialog->getResults()->isVisible());
    EXPECT_FALSE(dialog->getScratchs()->isVisible());
    EXPECT_EQ(cover(dialog, 3)->getOpacity(), 0);
    EXPECT_THAT(effects(), ElementsAre("Sounds/trumpet.mp3"));
    std::vector<bool> shown;
    for (engine::Node* picture : dialog->getResults()->getChildren()) shown.push_back(picture->isVisible());
    EXPECT_THAT(shown, ElementsAre(false, false, true));  // present0, present1, present10
}

TEST_F(ScratchDialogTest, ClosingPaysThePrizeReportsItAndGivesTheAdItsChance) {
    // Closing unscratched or after the bread pays one point and posts no item; an empty cover pays
    // one item, just like the 1-item prize. The label and the logged rate follow the same split.
    struct Case {
        const char* what;
        int scratchedCover;  // 0: closed before scratching
        std::vector<std::string> posts;
        int points;
        const char* label;
        const char* rate;
    };
    // Sample layout draws {0,0,1,0,2,0}: bread under 1, one item under 2, ten under 3; 4 is empty.
    // Without a configuration "inters_scratch" has its default 30 %.
    const Case cases[] = {
        {"closed at once", 0, {}, 1, "EnemyAdventItem", "表示確率:100"},
        {"bread", 1, {}, 1, "EnemyAdventItem", "表示確率:100"},
        {"one item", 2, {"sim_exp_item_present(1)"}, 0, "ExpItem1count", "表示確率:30"},
        {"ten items", 3, {"sim_exp_item_present(10)"}, 0, "ExpItem10count", "表示確率:30"},
        {"empty cover", 4, {"sim_exp_item_present(1)"}, 0, "ExpItem1count", "表示確率:30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDialog* dialog = open();
        if (c.scratchedCover) {
            scratch(dialog, c.scratchedCover);
            // Longer than the 1.35 s by which the results are up, so the close comes after the
            // fade.
            advance(1.4);
        }
        clearPosts();
        // Cleared right before the close: a rate or label logged in an earlier round would
        // otherwise satisfy this round's check.
        engine::Log::clearCaptured();
        // Points add up over the rounds, so the difference is compared and not the total.
        const int before = common::PointManager::getPointCount();
        dialog->onClose(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
        std::vector<std::string> expected = c.posts;
        expected.push_back("main_game_all_screen_show(30)");
        EXPECT_EQ(postNames(), expected);
        EXPECT_EQ(common::PointManager::getPointCount() - before, c.points);
        EXPECT_TRUE(logged(std::string("GoogleAnalytics::trackEvent Scratch PresentItem ") + c.label));
        EXPECT_TRUE(logged(c.rate));
        EXPECT_EQ(container->getChildrenCount(), 0u);
        EXPECT_EQ(audio->musicPath(), "Sounds/game.mp3");
    }
}

TEST_F(ScratchDialogTest, TheOpeningPlaysItsOwnMusicAndPostsNothing) {
    scriptDraws({0, 0, 1, 0, 2, 0});
    ScratchDialog* dialog = ScratchDialogCreator::createLayer();
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    advance(0.5);
    EXPECT_EQ(audio->musicPath(), "Sounds/scratch.mp3");
    EXPECT_TRUE(audio->musicLoops());
    EXPECT_THAT(postNames(), IsEmpty());
    // Hiding without onClose() still brings back the game music and posts the notice with its 30,
    // but no item post.
    dialog->hide();
    EXPECT_THAT(postNames(), ElementsAre("main_game_all_screen_show(30)"));
    EXPECT_EQ(audio->musicPath(), "Sounds/game.mp3");
}

TEST_F(ScratchDialogTest, MoreThanSixPrizesAreRefusedInsteadOfDrawingForever) {
    useContentCopy();
    nlohmann::json layout = nlohmann::json::parse(engine::FileUtils::getStringFromFile("ccbItems/ScratchDialog.ccbi"));
    nlohmann::json& frameChildren = layout["root"]["children"][0]["children"];
    nlohmann::json* prizes = nullptr;
    for (auto& child : frameChildren) {
        // Points into the layout itself, so the prizes added below become part of the text that is
        // written out.
        if (child.value("member", "") == "scratchs") prizes = &child["children"][0]["children"];
    }
    ASSERT_NE(prizes, nullptr);
    while (prizes->size() < 7) prizes->push_back((*prizes)[1]);
    writeContentText("ccbItems/ScratchDialog.ccbi", layout.dump());

    // Seven pairs are scripted for six covers. The first six prizes fill covers 1 to 6; the last
    // pair names cover 1, which is taken by then.
    ScratchDialog* dialog = open({0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 0, 0});
    EXPECT_TRUE(logged("more than 6 prizes"));
    // The seventh sprite stays in the layout but is hidden, and it uses no draw: 6 prizes × 2
    // draws = 12.
    EXPECT_FALSE(prizeSprite(dialog, 6)->isVisible());
    EXPECT_EQ(engine::Random::drawCount(), 12u);
}

}  // namespace
}  // namespace questtest
