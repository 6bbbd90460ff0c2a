/*
 * Puts single experience items into a running scene and checks their life there: the entrance, the
 * wait on the field, the fade, the removal and the ways of collecting them. SetUp gives the scene
 * gravity and a floor, addItem adds an item with a chosen entrance draw, and the tests then
 * advance time and read position, tag, posts and log. Tag 5 marks an item that can be collected,
 * tag 6 one that is fading or collected. Most times are read shortly before and after a change, so
 * they add up from the moment the item entered.
 */
#include <gtest/gtest.h>

#include "GameItems/ExpItem.h"
#include "engine/events/EventDispatcher.h"
#include "engine/physics/EventListenerPhysicsContact.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ControlButton.h"
#include "game/mainscreen/MainScreenFixture.h"

namespace mainscreentest {
namespace {

class ExpItemTest : public MainScreenFixture {
protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        startScene(true);
        engine::PhysicsWorld* world = scene->getPhysicsWorld();
        // A failed ASSERT ends SetUp before the world is used, and gtest then skips the test body.
        ASSERT_NE(world, nullptr);
        world->setGravity(engine::Vec2(0, -50));
        world->setSpeed(6.0f);
        // The main screen's floor: 640 x 40 at (320, 50), its top at 70.
        auto* floor = engine::Node::create();
        floor->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        floor->setContentSize(engine::Size(640, 40));
        auto* body = engine::PhysicsBody::createBox(engine::Size(640, 40), engine::PhysicsMaterial(1.0f, 0.35f, 1.0f));
        // Not dynamic, or gravity would pull the floor down along with the items.
        body->setDynamic(false);
        floor->setPhysicsBody(body);
        floor->setPosition(320, 50);
        scene->addChild(floor);
    }

    // The draw is scripted before addChild because the item takes it on entering the scene. It
    // sets the landing x to 120 + draw, so 200 gives 320.
    ExpItem* addItem(bool physics, const engine::Vec2& at, uint32_t entranceDraw) {
        ExpItem* item = ExpItem::createItem(physics);
        item->setPosition(at);
        scriptDraws({entranceDraw});
        scene->addChild(item, physics ? 8888 : 100, 5);
        return item;
    }
};

TEST_F(ExpItemTest, ADroppedItemHopsAwayFromThePreyAndFadesAfterTwentySeconds) {
    ExpItem* item = addItem(false, engine::Vec2(300, 500), 100);  // x = 120 + 100
    // Weak, so that watching the item does not keep it alive past its removal.
    engine::WeakRef<ExpItem> alive(item);
    EXPECT_FLOAT_EQ(item->getTouchButton()->getContentSize().width, item->getContentSize().width * 1.5f);
    float highest = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        // The straight way loses 55 over the 60 frames of the entrance: after 30 frames it is at
        // 472.5, and whatever the item has above that is hop.
        const float straight = 500.0f - 55.0f * static_cast<float>(i + 1) / 60.0f;
        highest = std::max(highest, item->getPositionY() - straight);
    }
    EXPECT_NEAR(item->getPositionX(), 220, 0.01);
    EXPECT_NEAR(item->getPositionY(), 445, 0.01);
    EXPECT_GT(highest, 5.0f);  // two hops of 10 above the straight way

    // The entrance took 1 s, so the tag is read at 19.9 s and at 20.1 s, on both sides of the
    // start of the fade. The item still exists at 20.45 s and is gone at 20.55 s: the fade takes
    // about half a second.
    advance(18.9);
    EXPECT_EQ(item->getTag(), 5);
    advance(0.2);
    EXPECT_EQ(item->getTag(), 6);
    EXPECT_FALSE(item->getTouchButton()->isVisible());
    advance(0.35);
    EXPECT_NE(alive.get(), nullptr);
    advance(0.1);
    EXPECT_EQ(alive.get(), nullptr);
}

TEST_F(ExpItemTest, PresentedItemsFallThroughEachOtherOntoTheFloor) {
    std::vector<ExpItem*> presented;
    // Draws of 0, 7, 14 up to 63 give landing places 7 apart, from 120 to 183. Items that piled up
    // would miss the height check below.
    for (uint32_t i = 0; i < 10; ++i) presented.push_back(addItem(true, engine::Vec2(320, 1036), i * 7));
    advance(1.0);
    EXPECT_NEAR(presented[3]->getPositionX(), 120 + 21, 0.5);
    EXPECT_NEAR(presented[3]->getPositionY(), 1059, 0.5);  // risen by 23
    advance(6.0);
    for (ExpItem* item : presented) {
        EXPECT_NEAR(item->getPositionY(), 70 + item->getContentSize().height / 2, 1.5) << item->getPositionX();
    }
    EXPECT_TRUE(logged("アイテムの移動先:141, 1059"));
    engine::WeakRef<ExpItem> first(presented[0]);
    advance(8.0 + 0.5 + 0.1);
    EXPECT_EQ(first.get(), nullptr);  // 15.5 seconds after entering
}

// Many items arriving on one spot all land side by side on the floor, and no two of them ever
// become a contact: the world stops item pairs before the contact listeners would see them.
TEST_F(ExpItemTest, ItemsOnOneSpotLandWithoutEverTouchingEachOther) {
    int itemPairs = 0;
    auto* observer = engine::EventListenerPhysicsContact::create();
    observer->onContactBegin = [&](engine::PhysicsContact& contact) {
        const bool bothItems = contact.getShapeA()->getBody()->getTag() == ExpItem::kBodyTag &&
                               contact.getShapeB()->getBody()->getTag() == ExpItem::kBodyTag;
        if (bothItems) ++itemPairs;
        // True lets the contact run on, so the observer counts without changing what the pair
        // does.
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(observer, 1);
    std::vector<ExpItem*> presented;
    // A draw of 200 lands at 320, the x they start from, so a push between items would show as a
    // sideways shift.
    for (int i = 0; i < 60; ++i) presented.push_back(addItem(true, engine::Vec2(320, 1036), 200));
    advance(7.0);
    for (ExpItem* item : presented) {
        EXPECT_NEAR(item->getPositionX(), 320, 0.5);
        EXPECT_NEAR(item->getPositionY(), 70 + item->getContentSize().height / 2, 1.5);
    }
    EXPECT_EQ(itemPairs, 0);
}

TEST_F(ExpItemTest, AHiddenItemStandsStillAndCannotBeSwiped) {
    ExpItem* item = addItem(false, engine::Vec2(300, 500), 0);
    advance(5.0);
    item->setExpItemVisible(false);
    EXPECT_FALSE(item->swipeGet());
    EXPECT_EQ(item->getTag(), 5);
    EXPECT_TRUE(postsNamed("sim_exp_item_get").empty());
    advance(60.0);
    EXPECT_EQ(item->getParent(), scene);  // its removal timer stood still
    item->setExpItemVisible(true);
    // 5 s before hiding and 14.9 s after make 19.9 s of shown time. The minute in hiding does not
    // count, and 0.2 s more crosses the 20 s mark.
    advance(14.9);
    EXPECT_EQ(item->getTag(), 5);
    advance(0.2);
    EXPECT_EQ(item->getTag(), 6);
}

TEST_F(ExpItemTest, TapAndSwipeCollectOnceAndPostTheItemsPlace) {
    ExpItem* tapped = addItem(false, engine::Vec2(300, 500), 0);
    ExpItem* swiped = addItem(false, engine::Vec2(300, 800), 300);
    advance(1.1);
    // Noted before the touch, because the tap frees the item and its position cannot be read
    // afterwards.
    const engine::Vec2 tapAt = tapped->getPosition();
    engine::WeakRef<ExpItem> tappedAlive(tapped);
    engine::Director::getInstance()->dispatchTouchNow(engine::TouchPhase::BEGAN, 1, tapAt);
    engine::Director::getInstance()->dispatchTouchNow(engine::TouchPhase::ENDED, 1, tapAt);
    EXPECT_EQ(tappedAlive.get(), nullptr);  // removed, and with that freed

    const engine::Vec2 swipeAt = swiped->getPosition();
    engine::RefPtr<ExpItem> keep(swiped);  // held to look at it after its removal
    EXPECT_TRUE(swiped->swipeGet());
    EXPECT_EQ(swiped->getTag(), 6);
    EXPECT_FALSE(swiped->swipeGet());  // gone: a second swipe in the same frame collects nothing

    const auto got = postsNamed("sim_exp_item_get");
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].objectPosition, tapAt);
    EXPECT_EQ(got[1].objectPosition, swipeAt);
    EXPECT_TRUE(logged("スワイプでゲット"));
}

TEST_F(ExpItemTest, AFadingItemCannotBeTapped) {
    ExpItem* item = addItem(false, engine::Vec2(300, 500), 0);
    // Between the start of the fade at 20 s and the removal at about 20.5 s, so the item still
    // exists while it is touched.
    advance(20.1);
    ASSERT_EQ(item->getTag(), 6);
    engine::Director::getInstance()->dispatchTouchNow(engine::TouchPhase::BEGAN, 1, item->getPosition());
    engine::Director::getInstance()->dispatchTouchNow(engine::TouchPhase::ENDED, 1, item->getPosition());
    EXPECT_TRUE(postsNamed("sim_exp_item_get").empty());
}

TEST_F(ExpItemTest, NoContactListenerOutlivesItsItem) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    const std::size_t before = dispatcher->listenerCount();
    std::vector<ExpItem*> made;
    // Even numbers get physics and odd ones do not, so listeners of both kinds have to go.
    for (uint32_t i = 0; i < 6; ++i) made.push_back(addItem(i % 2 == 0, engine::Vec2(320, 900), i));
    EXPECT_GT(dispatcher->listenerCount(), before);
    advance(1.0);
    made[0]->swipeGet();
    // A hidden item does not age, so it has to be taken out by hand. The four left alone run out
    // within the 22 s that pass.
    made[1]->setExpItemVisible(false);
    scene->removeChild(made[1]);
    advance(21.0);
    EXPECT_EQ(dispatcher->listenerCount(), before);
    // An item made and never shown takes its listener with it too.
    { ExpItem::createItem(true); }
    frames(1);
    EXPECT_EQ(dispatcher->listenerCount(), before);
}

}  // namespace
}  // namespace mainscreentest
