/*
 * Drives the main character on a scene and checks its look, its walking cycle, its strike, its
 * level-up animation and the release of its sprite sheet. The form comes from the level and key
 * stored in DataManager, so a test that wants another form stores it before the character is
 * created, or changes it afterwards and then calls the method that reads it again. Time is
 * advanced to just before and after each expected change. The running state is read from tagged
 * actions, the shown sprite frame and the tag of the visible bubble.
 */
#include <gtest/gtest.h>

#include "Common/DataManager.h"
#include "MainCharacter.h"
#include "engine/actions/Action.h"
#include "engine/base/Seams.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/mainscreen/MainScreenFixture.h"

namespace mainscreentest {
namespace {

class MainCharacterTest : public MainScreenFixture {
protected:
    // Starts a new scene on each call, so a loop over cases can call it again. The character gets
    // tag 0, by which the restart test finds it.
    MainCharacter* addCharacter() {
        startScene();
        MainCharacter* character = MainCharacter::create();
        character->setPosition(320, 568);
        scene->addChild(character, 0, 0);
        return character;
    }

    static bool shows(engine::Sprite* sprite, const std::string& frameName) {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->findSpriteFrame(frameName);
        // The null check matters: without it, a frame name missing from the cache would match a
        // sprite that has no frame.
        return frame != nullptr && sprite->getSpriteFrame() == frame;
    }

    // Gives the tag of the first visible bubble, or 0 when none is visible; 0 is free for that
    // because the bubbles are tagged from 1.
    static int visibleBubble(MainCharacter* character) {
        for (engine::Node* bubble : character->getTalkTextNode()->getChildren()) {
            if (bubble->isVisible()) return bubble->getTag();
        }
        return 0;
    }
};

TEST_F(MainCharacterTest, ShowsTheStoredFormWithItsBubbles) {
    MainCharacter* character = addCharacter();
    EXPECT_TRUE(shows(character, "lv1_00.png"));
    EXPECT_EQ(character->getLevel(), 1);
    EXPECT_EQ(character->getCharacterKey().asString(), "1");
    engine::Node* bubbles = character->getTalkTextNode();
    ASSERT_EQ(bubbles->getChildrenCount(), 4u);
    for (int tag = 1; tag <= 4; ++tag) {
        ASSERT_NE(bubbles->getChildByTag(tag), nullptr);
        EXPECT_FALSE(bubbles->getChildByTag(tag)->isVisible());
    }
    EXPECT_FLOAT_EQ(bubbles->getPositionY(), character->getContentSize().height);
    EXPECT_TRUE(logged("キャラクターのキー:1"));
}

TEST_F(MainCharacterTest, AFormWithFewerBubblesShowsOnlyThoseItHas) {
    common::DataManager::getInstance()->setMainCharacterLevel(3);
    common::DataManager::getInstance()->setMainCharacterKey(engine::Value("3b"));
    MainCharacter* character = addCharacter();
    engine::Node* bubbles = character->getTalkTextNode();
    EXPECT_EQ(bubbles->getChildrenCount(), 2u);
    EXPECT_NE(bubbles->getChildByTag(1), nullptr);
    EXPECT_NE(bubbles->getChildByTag(3), nullptr);

    // A stand that draws bubble 2 shows none; one that draws 3 shows it.
    scriptDraws({0, 0, 1});
    // The first stand of 2 s and the first leg of 3 s end at 5.0 s. The third draw picks the
    // bubble as draw + 1, so 1 asks for bubble 2, which this form lacks.
    advance(2.0 + 3.0 + 0.05);
    EXPECT_EQ(visibleBubble(character), 0);
    // Queued during the stand, because the next leg starts at 7.5 s and takes its draws from this
    // script. The two steps below stop at 7.55 s, just into that leg, and at 10.55 s, just after
    // it.
    scriptDraws({0, 0, 2});
    advance(2.5);
    EXPECT_EQ(visibleBubble(character), 0);  // the new leg hid it again
    advance(3.0);
    EXPECT_EQ(visibleBubble(character), 3);
}

TEST_F(MainCharacterTest, WalksInLegsOfThreeSecondsWithStandsOfTwoAndAHalf) {
    MainCharacter* character = addCharacter();
    scriptDraws({100, 200, 0});  // target (146 + 100, 244 + 200); bubble 1
    // The first leg starts at 2.0 s, so this step and the next stop on either side of it, at 1.95
    // s and 2.05 s.
    advance(1.95);
    EXPECT_EQ(character->getActionByTag(MainCharacter::kWalkActionTag), nullptr);
    advance(0.1);
    ASSERT_NE(character->getActionByTag(MainCharacter::kWalkActionTag), nullptr);
    advance(1.5);
    EXPECT_FALSE(shows(character, "lv1_00.png"));  // walking frames
    advance(1.5);
    // At 5.05 s the leg is over, and its end removes the walk action, puts back the standing frame
    // and shows the bubble.
    EXPECT_EQ(character->getActionByTag(MainCharacter::kWalkActionTag), nullptr);
    EXPECT_FLOAT_EQ(character->getPositionX(), 246);
    EXPECT_FLOAT_EQ(character->getPositionY(), 444);
    EXPECT_TRUE(shows(character, "lv1_00.png"));
    EXPECT_EQ(visibleBubble(character), 1);
    // The stand runs from 5.0 s to 7.5 s; this stops at 7.45 s and the next step at 7.6 s, when
    // the next leg has begun and hidden the bubble.
    advance(2.4);
    EXPECT_EQ(visibleBubble(character), 1);
    advance(0.15);
    EXPECT_EQ(visibleBubble(character), 0);
    EXPECT_NE(character->getActionByTag(MainCharacter::kWalkActionTag), nullptr);
}

TEST_F(MainCharacterTest, StrikesFromTheSideThePreyFacesAndIgnoresTapsForNineTenths) {
    struct Case {
        bool preyMirrored;
        float expectX;
        bool expectMirrored;
    };
    // The offset of 55 is half the prey's width of 110: a mirrored prey is struck from x = 345, an
    // unmirrored one from x = 455, and the character takes over the prey's mirroring.
    for (const Case& c : {Case{true, 400 - 55, true}, Case{false, 400 + 55, false}}) {
        MainCharacter* character = addCharacter();
        auto* prey = engine::Sprite::create();
        prey->setContentSize(engine::Size(110, 110));
        prey->setPosition(400, 300);
        prey->setFlippedX(c.preyMirrored);
        scene->addChild(prey);

        character->runAttackAnimation(prey);
        EXPECT_TRUE(character->getAttackFlag());
        EXPECT_EQ(character->isFlippedX(), c.expectMirrored);
        advance(0.2);
        EXPECT_FLOAT_EQ(character->getPositionX(), c.expectX);
        EXPECT_FLOAT_EQ(character->getPositionY(), 299);
        EXPECT_TRUE(shows(character, "lv1_03.png"));

        // A second strike meanwhile changes nothing.
        prey->setPosition(100, 100);
        character->runAttackAnimation(prey);
        advance(0.2);
        // Had the second strike been accepted, the character would have gone towards the prey's
        // new place at (100, 100).
        EXPECT_FLOAT_EQ(character->getPositionX(), c.expectX);
        EXPECT_TRUE(character->getAttackFlag());
        // This reaches 0.95 s after the first strike, past the 0.9 s during which the flag blocks
        // others; walking has resumed by then.
        advance(0.55);
        EXPECT_FALSE(character->getAttackFlag());
        EXPECT_NE(character->getActionByTag(MainCharacter::kWalkActionTag), nullptr);
        scene->removeAllChildren();
    }
}

TEST_F(MainCharacterTest, LevelUpAnimationAlternatesSixteenTimesAndEndsUntintedAtTheCentre) {
    MainCharacter* character = addCharacter();
    // The store moves to the new form before the animation is built, while the character still
    // shows the old one, so the animation has both forms to alternate between.
    common::DataManager::getInstance()->setMainCharacterLevel(2);
    common::DataManager::getInstance()->setMainCharacterKey(engine::Value("2"));
    engine::FiniteTimeAction* animation = character->levelUpAnimation();
    ASSERT_NE(animation, nullptr);
    EXPECT_NEAR(animation->getDuration(), 4.56f, 1e-4);
    character->runAction(animation);

    advance(1.5);
    EXPECT_EQ(character->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_FLOAT_EQ(character->getPositionX(), 320);
    EXPECT_FLOAT_EQ(character->getPositionY(), 568);
    advance(0.5);
    EXPECT_EQ(character->getColor(), engine::Color3B(255, 255, 255));

    int changes = 0;
    std::string last;
    // 160 frames at 60 per second are about 2.67 s, so with the 2.0 s already passed the loop ends
    // near 4.67 s, just after the animation's 4.56 s.
    for (int i = 0; i < 160; ++i) {
        frames(1);
        const bool oldForm = shows(character, "lv1_00.png");
        const bool newForm = shows(character, "lv2_00.png");
        ASSERT_TRUE(oldForm || newForm);
        const std::string now = oldForm ? "old" : "new";
        if (now != last) ++changes;
        last = now;
    }
    // The first frame seen counts as a change because last starts empty. Sixteen rounds of old and
    // new therefore give 32, and ending on the new form means they began with the old.
    EXPECT_EQ(changes, 32);
    EXPECT_EQ(last, "new");
    EXPECT_EQ(character->getNumberOfRunningActions(), 0u);
    // No walk resumes until the screen changes the form.
    advance(3.0);
    EXPECT_EQ(character->getActionByTag(MainCharacter::kWalkActionTag), nullptr);

    character->levelUpChange();
    EXPECT_EQ(character->getLevel(), 2);
    // levelUpChange, not the animation, gives up the old form's sheet; the animation still shows
    // frames from it.
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(
        "ccbResources/MainGame/MainCharacter/level1_1.plist"));
    EXPECT_TRUE(shows(character, "lv2_00.png"));
}

TEST_F(MainCharacterTest, RestartFromTheFirstFormKeepsTheSprite) {
    common::DataManager::getInstance()->setMainCharacterLevel(3);
    common::DataManager::getInstance()->setMainCharacterKey(engine::Value("3b"));
    MainCharacter* character = addCharacter();
    common::DataManager::getInstance()->setMainCharacterLevel(1);
    common::DataManager::getInstance()->setMainCharacterKey(engine::Value("1"));
    // Reads the store again and rebuilds the look in place: form 3b's two bubbles give way to the
    // four of form 1, while the scene keeps the same child.
    character->setCharacter();
    EXPECT_EQ(scene->getChildByTag(0), character);
    EXPECT_TRUE(shows(character, "lv1_00.png"));
    EXPECT_EQ(character->getTalkTextNode()->getChildrenCount(), 4u);
}

TEST_F(MainCharacterTest, ATapOnTheCharacterShowsABubbleThenWalksOn) {
    MainCharacter* character = addCharacter();
    scriptDraws({1});  // bubble 2
    character->onCharacter(character, engine::ControlEvent::TOUCH_UP_INSIDE);
    EXPECT_EQ(visibleBubble(character), 2);
    EXPECT_NE(character->getActionByTag(MainCharacter::kBubblePoseActionTag), nullptr);
    // The pose lasts 1.5 s: the bubble is still there at 1.45 s, and at 1.55 s it is gone and the
    // walk runs.
    advance(1.45);
    EXPECT_EQ(visibleBubble(character), 2);
    advance(0.1);
    EXPECT_EQ(visibleBubble(character), 0);
    EXPECT_NE(character->getActionByTag(MainCharacter::kWalkActionTag), nullptr);
}

TEST_F(MainCharacterTest, DestructionDropsTheStoredFormsSheet) {
    MainCharacter* character = addCharacter();
    const char* sheet = "ccbResources/MainGame/MainCharacter/level1_1.plist";
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(sheet));
    scene->removeChild(character);
    frames(1);  // the pool lets go of the new sprite at the end of the frame
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(sheet));
}

}  // namespace
}  // namespace mainscreentest
