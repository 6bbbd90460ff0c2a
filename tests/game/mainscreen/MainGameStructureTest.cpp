/*
 * Checks the assembled main screen with the sample content: its node table, observers, entry paths
 * for first and returning players, touch gating and timed work. Most tests store a player, enter
 * the screen, step frames and then read nodes, recorded posts, log lines or audio. What the screen
 * does on entry depends on the store and the content, so both are prepared before enterMainGame.
 * Times are chosen just before and just after a limit, which pins the moment as well as the
 * effect.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Common/DataManager.h"
#include "Common/ModalLayer.h"
#include "EnemyCharacter.h"
#include "GameItems/MenuButtonLayer.h"
#include "GameItems/MenuLayer.h"
#include "GameItems/SubMessage.h"
#include "MainCharacter.h"
#include "MainGame.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/events/NotificationCenter.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "game/mainscreen/MainGameFixture.h"
#include "support/Required.h"

namespace mainscreentest {
namespace {

using common::DataManager;

using MainGameStructureTest = MainGameFixture;

// The names the screen observes, one observer each. The count of 17 in the observer test must
// change together with this list.
const char* const kScreenNotices[] = {
    "sim_enemy_touch",
    "sim_enemy_summon_start",
    "sim_exp_item_get",
    "sim_evolution_choiced",
    "sim_exp_item_present",
    "sim_restart",
    "sim_evolution_dialog_close",
    "sim_evolution_before_talk_end",
    "sim_evolution_after_talk_end",
    "sim_game_cleared",
    "text_box_start",
    "text_box_end",
    "sns_share_level_up",
    "sns_share_pic_book",
    "reward_point_receive_dialog",
    "sim_tutorial_start",
    "sim_main_menu_prepare_Ad",
};

TEST_F(MainGameStructureTest, TheSceneAndTheNodeTable) {
    storeReturningPlayer();
    ASSERT_NE(enterMainGame(), nullptr);
    engine::PhysicsWorld* world = scene->getPhysicsWorld();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->getGravity(), engine::Vec2(0, -50));
    EXPECT_FLOAT_EQ(world->getSpeed(), 6.0f);
    EXPECT_EQ(screen->getTag(), 1);

    // One row of the expected node table: the tag and z order a node must have, and the node as
    // the screen's getter returns it.
    struct Child {
        int tag, z;
        engine::Node* node;
    };
    // The rows are read after entry, since the getters need a built screen. Tags and z orders are
    // written as plain numbers, so a changed constant in the screen shows up here.
    const Child table[] = {
        {0, 0, screen->getMainCharacter()},        {2, 9999, screen->getMenuLayer()},
        {3, 10000, screen->getMenuButtonLayer()},  {4, 9999, screen->getSubMessage()},
        {88, 10001, screen->getDialogContainer()},
    };
    for (const Child& child : table) {
        // A null node ends the test here, before the lines below read through it.
        ASSERT_NE(child.node, nullptr) << child.tag;
        EXPECT_EQ(child.node->getParent(), screen) << child.tag;
        EXPECT_EQ(child.node->getTag(), child.tag);
        // The main character, tag 0, is left out of the z order check; the 0 in its row is only a
        // filler.
        if (child.tag != 0) {
            EXPECT_EQ(child.node->getLocalZOrder(), child.z) << child.tag;
        }
    }
    EXPECT_FALSE(screen->getSubMessage()->isVisible());
    EXPECT_EQ(screen->getDialogContainer()->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_EQ(screen->getDialogContainer()->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(screen->getMainCharacter()->getPosition(), engine::Vec2(320, 568));

    ASSERT_NE(screen->getBgImage(), nullptr);
    ASSERT_NE(screen->getWhiteLayer(), nullptr);
    ASSERT_NE(screen->getWall(), nullptr);
    EXPECT_NE(screen->getAnimationManager(), nullptr);
    EXPECT_EQ(screen->getWall()->getPosition(), engine::Vec2(320, 50));
    auto* floor = screen->getWall()->getPhysicsBody();
    ASSERT_NE(floor, nullptr);
    // The floor must stay put when things land on it, so its body is neither dynamic nor able to
    // rotate.
    EXPECT_FALSE(floor->isDynamic());
    EXPECT_FALSE(floor->isRotationEnabled());
    EXPECT_EQ(floor->getContactTestBitmask(), 0u);
    const auto* shape = floor->getFirstShape();
    ASSERT_NE(shape, nullptr);
    EXPECT_FLOAT_EQ(shape->getMaterial().density, 1.0f);
    EXPECT_FLOAT_EQ(shape->getMaterial().restitution, 0.35f);
    EXPECT_FLOAT_EQ(shape->getMaterial().friction, 1.0f);
    // The shape must cover the whole wall node, so a resized wall needs a resized body.
    EXPECT_EQ(shape->getSize(), screen->getWall()->getContentSize());

    for (const char* preloaded :
         {"ccbResources/TextBox/Characters/hati/lv2.png", "ccbResources/TextBox/Characters/rufus/rufus.png",
          "ccbResources/TextBox/Characters/volk/volk.png", "ccbResources/bg_forest.jpg", "ccbResources/bg_house.jpg"}) {
        // Entry alone must have filled the cache: the test itself loads none of these pictures,
        // and a path that is not cached comes back null.
        EXPECT_NE(engine::TextureCache::getInstance()->getTextureForKey(preloaded), nullptr) << preloaded;
    }
    for (const char* sheet : {"ccbResources/Common.plist", "ccbResources/TextBox/Characters/hati/hatiParts.plist",
                              "ccbResources/TextBox/Characters/rufus/rufusParts.plist",
                              "ccbResources/TextBox/Characters/volk/volkParts.plist"}) {
        EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(sheet)) << sheet;
    }

    ASSERT_NE(screen->getTouchListener(), nullptr);
    EXPECT_EQ(screen->getTouchListener()->getFixedPriority(), -127);
    // Touches are not swallowed, so the screen's listener leaves them to the other listeners as
    // well.
    EXPECT_FALSE(screen->getTouchListener()->isSwallowTouches());
}

// Runs in two halves: the first counts the observers by removing them by hand, the second lets the
// screen leave the stage and expects it to remove them itself.
TEST_F(MainGameStructureTest, SeventeenObserversWhileOnTheStageAndNoneAfter) {
    storeReturningPlayer();
    enterMainGame();
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    for (const char* name : kScreenNotices) EXPECT_EQ(center->observerCount(name), 1u) << name;
    // One observer for each of the 17 names and 17 removed in total together show that the screen
    // observes nothing outside the list.
    EXPECT_EQ(center->removeAllObservers(screen), 17);
    for (const char* name : kScreenNotices) EXPECT_EQ(center->observerCount(name), 0u);

    // A new screen is needed because the first has just lost its observers; without it the zeros
    // below would prove nothing about leaving.
    enterMainGame();
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    // The replaced scene leaves the stage when the director runs its next loop, so one frame has
    // to pass before counting.
    frames(1);
    for (const char* name : kScreenNotices) EXPECT_EQ(center->observerCount(name), 0u) << name;
}

// No player is stored here, so the screen enters on the fresh store. The ten seconds give a
// wrongly started wave time to show itself.
TEST_F(MainGameStructureTest, AFirstPlayStartsNeitherCountdownNorWave) {
    enterMainGame();
    EXPECT_FALSE(screen->getMenuLayer()->isAdventCountDownRunning());
    advance(10.0);
    EXPECT_TRUE(prey().empty());
    EXPECT_EQ(screen->getChildByTag(10000), nullptr);  // no first conversation unless asked for
    EXPECT_EQ(audio->musicPath(), "Sounds/game.mp3");
}

// The second argument of enterMainGame asks for the conversation. The tutorial must wait for its
// close, so the start post is looked for both before and after it is played to its end.
TEST_F(MainGameStructureTest, TheFirstConversationWhenTheOpeningAsksForItStartsTheTutorialWhenItCloses) {
    enterMainGame(false, true);
    engine::Node* talk = screen->getChildByTag(10000);
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(talk->getLocalZOrder(), 10000);
    EXPECT_TRUE(postsNamed("sim_tutorial_start").empty());
    ASSERT_TRUE(playConversationToEnd());
    EXPECT_EQ(postsNamed("sim_tutorial_start").size(), 1u);
    // The close posts the start, whose observer posts tutorial event 0 at once.
    const std::vector<std::string> names = postNames();
    // Finds the first start post; the entry right after it must be the tutorial event, with no
    // other post in between.
    const auto start = std::find(names.begin(), names.end(), "sim_tutorial_start");
    ASSERT_NE(start, names.end());
    // Guards the dereference below in case the start was the last post.
    ASSERT_NE(start + 1, names.end());
    EXPECT_EQ(*(start + 1), "sim_tutorial");
    // postNames keeps the order and length of `posts`, so a position in one is valid in the other.
    EXPECT_EQ(posts[static_cast<std::size_t>(start + 1 - names.begin())].objectTag, 0);
    EXPECT_EQ(audio->musicPath(), "Sounds/game.mp3");
}

// With the script gone no conversation can close, so the start has to come from entry itself.
// Otherwise a first play would wait for ever.
TEST_F(MainGameStructureTest, WithoutItsFirstConversationAFirstPlayStillStartsTheTutorial) {
    // Must come before entry, because that is when the screen looks for the conversation.
    useContentWithoutConversations({"tutorial_text_1"});
    enterMainGame(false, true);
    EXPECT_EQ(screen->getChildByTag(10000), nullptr);
    ASSERT_EQ(postsNamed("sim_tutorial_start").size(), 1u);
    const auto tutorial = postsNamed("sim_tutorial");
    ASSERT_EQ(tutorial.size(), 1u);
    EXPECT_EQ(tutorial[0].objectName, "tutorial_1");
    EXPECT_EQ(tutorial[0].objectTag, 0);
    EXPECT_EQ(audio->musicPath(), "Sounds/game.mp3");
}

// One stored summons time and what entry must make of it. `expectRest` is read only when a
// countdown is expected.
struct ReturnCase {
    const char* what;
    int summonedSecondsAgo;
    bool expectCountdown;
    int expectRest;
};

// The interval is 60 s. A summons 45 s ago leaves 60 - 45 = 15, and one 60 s ago leaves nothing,
// so the field is filled at exactly the limit. A summons 3600 s ahead would give 3660 and is held
// to 60.
TEST_F(MainGameStructureTest, AReturningPlayerGetsTheRestOfTheCountdownOrAFullField) {
    const ReturnCase cases[] = {
        {"early: the rest of the interval", 45, true, 15},
        {"just summoned", 0, true, 60},
        {"a clock set back: at most the interval", -3600, true, 60},
        {"the interval has passed: the field is filled", 60, false, 0},
        {"long ago", 100000, false, 0},
    };
    // Each case stores the player afresh and enters a new screen in the same process. No frame
    // with a length runs in between, so the clock stands still over the cases.
    for (const ReturnCase& c : cases) {
        storeReturningPlayer(2, "2", c.summonedSecondsAgo);
        enterMainGame();
        EXPECT_EQ(screen->getMenuLayer()->isAdventCountDownRunning(), c.expectCountdown) << c.what;
        if (c.expectCountdown) {
            EXPECT_EQ(screen->getMenuLayer()->getAdventTimeLeft(), c.expectRest) << c.what;
            EXPECT_TRUE(prey().empty()) << c.what;
        } else {
            // Fatal, so that the first element below is read only when it exists.
            ASSERT_EQ(prey().size(), 8u) << c.what;
            EXPECT_EQ(prey()[0]->getLocalZOrder(), 0);
        }
    }
}

// Entering must not store a new summons time. The rest is 60 - 45 = 15 at first and 60 - 50 = 10
// after five more seconds; a time rewritten on entry would give 55.
TEST_F(MainGameStructureTest, ARestoredCountdownIsRestoredAgainWithTheSameRest) {
    storeReturningPlayer(2, "2", 45);
    enterMainGame();
    ASSERT_EQ(screen->getMenuLayer()->getAdventTimeLeft(), 15);
    relaunchStore();
    // Moves the clock without a frame, so the running countdown cannot account for the lower rest.
    away(5);
    enterMainGame();
    EXPECT_EQ(screen->getMenuLayer()->getAdventTimeLeft(), 10);
}

TEST_F(MainGameStructureTest, TheFieldFilledOnEntryLightsTheBadgesOfNewPrey) {
    // 600 s is well past the 60 s interval, so the prey are there on entry and the badges can be
    // read without stepping a frame.
    storeReturningPlayer(2, "2", 600);
    enterMainGame();
    ASSERT_FALSE(prey().empty());
    EXPECT_TRUE(screen->getMenuButtonLayer()->isBadgeShown(0));
    EXPECT_TRUE(screen->getMenuButtonLayer()->isBadgeShown(9));
}

// Enters by hand rather than through enterMainGame, since the states during the transition have to
// be seen.
TEST_F(MainGameStructureTest, NoTouchIsTakenBeforeTheEnterTransitionHasFinished) {
    storeReturningPlayer();
    // A screen made but not yet shown already listens at its fixed priority, and refuses.
    scene = MainGame::createScene();
    tap(engine::Vec2(320, 568));
    EXPECT_FALSE(logged("MainGame::onTouchEnded"));

    auto* fade = engine::TransitionFade::create(2.0f, scene);
    // The fade lasts 2 s. One frame puts the screen on the stage, running but not ready, and the
    // 2.1 s below carry it past the end.
    engine::Director::getInstance()->runWithScene(fade);
    frames(1);
    screen = dynamic_cast<MainGame*>(scene->getChildByTag(1));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isRunning());
    EXPECT_FALSE(screen->isTouchReady());
    // Called directly with null arguments, so the refusal has to come before the touch is read.
    EXPECT_FALSE(screen->onTouchBegan(nullptr, nullptr));
    advance(2.1);
    EXPECT_TRUE(screen->isTouchReady());
    // The same tap that was refused above now reaches the end handler, so the earlier silence was
    // not due to its position.
    tap(engine::Vec2(320, 568));
    EXPECT_TRUE(logged("MainGame::onTouchEnded"));
}

TEST_F(MainGameStructureTest, RemoveAllDialogHidesEveryDialogOfTheContainer) {
    storeReturningPlayer();
    enterMainGame();
    // show() takes no parent: each dialog finds its own way into the screen's container, which the
    // count below confirms.
    for (int i = 0; i < 3; ++i) testsupport::required(ModalLayer::create(), "a dialog")->show();
    ASSERT_EQ(screen->getDialogContainer()->getChildrenCount(), 3u);
    screen->removeAllDialog();
    EXPECT_EQ(screen->getDialogContainer()->getChildrenCount(), 0u);
    // The dialogs' removal must also leave the menu usable, or the player could open nothing
    // afterwards.
    EXPECT_TRUE(screen->getMenuButtonLayer()->isMenuButtonEnabled());
}

TEST_F(MainGameStructureTest, TheMainCharactersBubblePoseWaitsWhileTheScreenIsBusy) {
    storeReturningPlayer();
    enterMainGame();
    screen->setBusy(true);
    // The handler is called directly, so the missing action is due to the busy flag and not to a
    // touch that missed.
    screen->getMainCharacter()->onCharacter(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
    EXPECT_EQ(screen->getMainCharacter()->getActionByTag(MainCharacter::kBubblePoseActionTag), nullptr);
}

TEST_F(MainGameStructureTest, OpenEndingsAreCopiedToOpenStories) {
    // Set before entry, since the copying happens there. The second ending is never opened and
    // shows that only opened ones are copied.
    DataManager::getInstance()->setOpenEnding("gameclear_7c", true);
    storeReturningPlayer();
    enterMainGame();
    EXPECT_TRUE(DataManager::getInstance()->openedStory("gameclear_7c"));
    EXPECT_FALSE(DataManager::getInstance()->openedStory("gameclear_7a"));
}

TEST_F(MainGameStructureTest, ConversationsHideTheFieldAndTheEvolutionDialogsCloseShowsItAgain) {
    // The old summons time fills the field, which gives the visibility loops prey to look at.
    storeReturningPlayer(2, "2", 600);
    enterMainGame();
    screen->__callBackPopupOpen(nullptr);
    EXPECT_FALSE(screen->getMenuLayer()->isVisible());
    EXPECT_FALSE(screen->getMenuButtonLayer()->isVisible());
    // prey() goes by tag and type, not by visibility, so hidden prey are still in the list.
    for (EnemyCharacter* one : prey()) EXPECT_FALSE(one->isVisible());
    engine::NotificationCenter::getInstance()->postNotification("sim_evolution_dialog_close");
    EXPECT_TRUE(screen->getMenuLayer()->isVisible());
    EXPECT_TRUE(screen->getMenuButtonLayer()->isVisible());
    for (EnemyCharacter* one : prey()) EXPECT_TRUE(one->isVisible());
}

// 9.9 s is 594 frames and 0.2 s another 12, so the first check falls before the tenth second and
// the second one just after it.
TEST_F(MainGameStructureTest, QuestsAreCheckedEveryTenSeconds) {
    storeReturningPlayer();
    enterMainGame();
    advance(9.9);
    EXPECT_TRUE(postsNamed("sim_menu_batch3_on").empty());
    advance(0.2);
    EXPECT_EQ(postsNamed("sim_menu_batch3_on").size(), 1u);
    EXPECT_TRUE(screen->getMenuButtonLayer()->isBadgeShown(3));
}

TEST_F(MainGameStructureTest, RewardPointsShowThePresentMessageOverTheSceneLater) {
    storeReturningPlayer();
    enterMainGame();
    engine::NotificationCenter::getInstance()->postNotification("reward_point_receive_dialog");
    engine::NotificationCenter::getInstance()->postNotification("reward_point_receive_dialog");
    // After 36 frames the scene still holds only the screen; after 48 the message has joined it.
    // The delay therefore lies between 0.6 and 0.8 s.
    advance(0.6);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    advance(0.2);
    EXPECT_EQ(scene->getChildrenCount(), 2u);  // one message: the second notice only kept the schedule
    EXPECT_TRUE(logged("リワードでポイントを受け取った"));
}

}  // namespace
}  // namespace mainscreentest

namespace mainscreentest {
namespace {

// Taps one point twice, first with a tutorial step set and then without. The refused tap must
// leave all 5 lives and a total of 0; the accepted one takes a life, 5 to 4.
TEST_F(MainGameStructureTest, TheHeadersScratchButtonRefusesDuringTheTutorial) {
    enterMainGame();
    screen->getSubMessage()->setTutorialStep(1);
    engine::Node* button = screen->getMenuLayer()->getScratchBaseBtn();
    ASSERT_NE(button, nullptr);
    // A node's position is in its parent's space, so the parent converts it to the world point
    // that a touch needs.
    const engine::Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
    tap(at);
    ASSERT_EQ(screen->getDialogContainer()->getChildrenCount(), 1u);  // "tutorial_now"
    EXPECT_EQ(DataManager::getInstance()->getScratchLife(), 5);
    EXPECT_EQ(DataManager::getInstance()->getTotalScratch(), 0);

    screen->getSubMessage()->setTutorialStep(0);
    // Clears the refusal's dialog, so that the second tap starts from an empty container.
    screen->removeAllDialog();
    tap(at);
    EXPECT_EQ(DataManager::getInstance()->getScratchLife(), 4);
    EXPECT_TRUE(logged("ScratchDialogCreator::createLayer"));
}

}  // namespace
}  // namespace mainscreentest
