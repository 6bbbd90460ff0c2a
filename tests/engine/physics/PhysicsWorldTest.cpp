/*
 * Steps a physics scene frame by frame and checks where boxes come to rest, which contacts are
 * reported and which bodies the world lists. The fixture supplies a static ground and helpers for
 * two kinds of item: ordinary ones, whose contacts a listener may refuse, and passing ones, whose
 * masks keep them apart without a listener. The director's frames drive both actions and physics,
 * so the tests wait by counting frames. TearDown and SetUp are also called inside tests to start
 * afresh; they replace scene, world and ground, and older node pointers must not be used after
 * that.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/actions/IntervalActions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/physics/EventListenerPhysicsContact.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/ProcessReset.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kItemTag = 100;
const PhysicsMaterial kGroundMaterial(1.0f, 0.35f, 1.0f);
const PhysicsMaterial kItemMaterial(1.5f, 0.3f, 1.0f);
constexpr float kGroundTop = 100.0f;
constexpr float kItemSide = 40.0f;
// Bit 1, the value 2. Passing items carry this category and leave the same bit out of their
// collision mask.
constexpr uint32_t kPassingCategory = 1U << 1;
// Positions are box centres, so an item lying on the ground is at 100 + 20 = 120.
constexpr float kOnGround = kGroundTop + kItemSide / 2.0f;

// The main screen's arrangement: a static ground asking for no contact reports and dynamic
// items that do, under gravity (0, -50) at speed 6.
class PhysicsWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::startCapture();
        scene = Scene::createWithPhysics();
        ASSERT_NE(scene, nullptr);
        world = scene->getPhysicsWorld();
        ASSERT_NE(world, nullptr);
        world->setGravity(Vec2(0.0f, -50.0f));
        world->setSpeed(6.0f);
        Director::getInstance()->runWithScene(scene);
        step(1);
        // Centred at height 50 and 100 high, the ground spans 0 to 100, which puts its top face at
        // kGroundTop. It covers x from 0 to 640.
        ground = addBox(Vec2(320.0f, kGroundTop / 2.0f), Size(640.0f, kGroundTop), kGroundMaterial, false);
    }
    void TearDown() override { testsupport::resetProcess(); }

    void step(int frames) { Director::getInstance()->stepFrames(frames, kFrame); }

    Node* addBox(const Vec2& at, const Size& size, const PhysicsMaterial& material, bool dynamic) {
        Node* node = makeBox(at, size, material, dynamic);
        scene->addChild(node);
        return node;
    }
    // Builds the node without adding it to the scene, so that a caller can still set masks before
    // the body enters the world.
    Node* makeBox(const Vec2& at, const Size& size, const PhysicsMaterial& material, bool dynamic) {
        Node* node = Node::create();
        node->setContentSize(size);
        // Makes the node's position the centre of its box, which the expected resting heights
        // count on.
        node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        node->setPosition(at);
        PhysicsBody* body = PhysicsBody::createBox(size, material);
        body->setDynamic(dynamic);
        body->setRotationEnable(dynamic);
        node->setPhysicsBody(body);
        return node;
    }
    Node* addItem(const Vec2& at) {
        Node* item = addBox(at, Size(kItemSide, kItemSide), kItemMaterial, true);
        item->getPhysicsBody()->setTag(kItemTag);
        // Asking on the item's side is not enough: the ground asks for no reports, so contacts
        // between item and ground reach no listener.
        item->getPhysicsBody()->setContactTestBitmask(1);
        return item;
    }
    // Like the game's presented items: kept out of each other's collision mask, they can only
    // ever touch the ground.
    Node* addPassingItem(const Vec2& at) {
        Node* item = makeBox(at, Size(kItemSide, kItemSide), kItemMaterial, true);
        PhysicsBody* body = item->getPhysicsBody();
        body->setTag(kItemTag);
        body->setContactTestBitmask(1);
        body->setCategoryBitmask(kPassingCategory);
        // Every bit but the passing one. Between two passing items 2 & ~2 is 0, so they never
        // collide; the ground has other category bits and still holds them.
        body->setCollisionBitmask(~kPassingCategory);
        // Added last, so the body joins the world with its masks already in place.
        scene->addChild(item);
        return item;
    }
    // Passing items on one spot, more than any present holds.
    std::vector<Node*> addPassingPile(const Vec2& at) {
        constexpr int kPile = 64;
        std::vector<Node*> pile;
        for (int i = 0; i < kPile; ++i) pile.push_back(addPassingItem(at));
        return pile;
    }
    EventListenerPhysicsContact* listen(std::function<bool(PhysicsContact&)> onBegin) {
        auto* listener = EventListenerPhysicsContact::create();
        listener->onContactBegin = std::move(onBegin);
        // Every listener made here has the same priority, 10, so they are heard in the order they
        // were added. The test with two listeners depends on that.
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 10);
        return listener;
    }
    static bool involvesItem(PhysicsContact& contact) {
        // Either shape may be the item, so both sides of the pair are checked.
        return contact.getShapeA()->getBody()->getTag() == kItemTag ||
               contact.getShapeB()->getBody()->getTag() == kItemTag;
    }

    Scene* scene = nullptr;
    PhysicsWorld* world = nullptr;
    Node* ground = nullptr;
};

TEST_F(PhysicsWorldTest, DynamicBoxFallsAndComesToRestOnTheStaticBox) {
    Node* item = addItem(Vec2(300.0f, 900.0f));
    step(20);
    EXPECT_LT(item->getPositionY(), 900.0f) << "it falls";
    step(400);
    EXPECT_NEAR(item->getPositionY(), kGroundTop + kItemSide / 2.0f, 1.0f);
    EXPECT_NEAR(item->getPositionX(), 300.0f, 1.0f);
    // The 420 frames so far must be enough for the fall and for the body to settle, not just for
    // it to land.
    EXPECT_FALSE(item->getPhysicsBody()->isAwake()) << "a resting body sleeps";
    EXPECT_EQ(ground->getPosition(), Vec2(320.0f, 50.0f)) << "the static box never moves";
}

TEST_F(PhysicsWorldTest, ContactTestDecidesWhetherItemsStackOrPassThrough) {
    struct Case {
        const char* name;
        bool install;
        bool answer;
        // An item that passes through ends on the ground at 100 + 20 = 120; one that lands on the
        // lower item ends at 100 + 60 = 160.
        float upperRestsAt;
    };
    const Case cases[] = {
        {"refused: the items pass through each other", true, false, kGroundTop + kItemSide / 2.0f},
        {"accepted: the upper item lands on the lower", true, true, kGroundTop + kItemSide * 1.5f},
        {"no listener: contacts are accepted", false, true, kGroundTop + kItemSide * 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        int calls = 0;
        bool groundReported = false;
        if (c.install) {
            listen([&](PhysicsContact& contact) {
                ++calls;
                // Accumulates over all calls, so a single report about the ground is enough to
                // fail the check at the end.
                groundReported |= contact.getShapeA()->getBody() == ground->getPhysicsBody() ||
                                  contact.getShapeB()->getBody() == ground->getPhysicsBody();
                return involvesItem(contact) ? c.answer : true;
            });
        }
        // Both items share x = 300, so the upper one falls straight onto the lower.
        Node* lower = addItem(Vec2(300.0f, 300.0f));
        Node* upper = addItem(Vec2(300.0f, 400.0f));
        step(500);
        EXPECT_NEAR(lower->getPositionY(), kGroundTop + kItemSide / 2.0f, 1.0f);
        EXPECT_NEAR(upper->getPositionY(), c.upperRestsAt, 1.5f);
        if (c.install) {
            EXPECT_GE(calls, 1);
        }
        EXPECT_FALSE(groundReported) << "the ground asks for no reports";
    }
}

TEST_F(PhysicsWorldTest, TenItemsFromOneSpotFallThroughEachOtherAndAllRestOnTheGround) {
    // Refuses every contact with an item, yet the ground still stops them: it asks for no reports,
    // so the listener is never consulted about it.
    listen([](PhysicsContact& contact) { return !involvesItem(contact); });
    std::vector<Node*> items;
    for (int i = 0; i < 10; ++i) items.push_back(addItem(Vec2(320.0f, 1000.0f)));
    step(600);
    for (Node* item : items) EXPECT_NEAR(item->getPositionY(), kGroundTop + kItemSide / 2.0f, 1.0f);
}

TEST_F(PhysicsWorldTest, EveryListenerSeesTheContactAndOneRefusalIsEnough) {
    std::vector<std::string> heard;
    listen([&](PhysicsContact&) {
        heard.push_back("first");
        return true;
    });
    listen([&](PhysicsContact&) {
        heard.push_back("second");
        // The refusal comes from the later listener, after the first has accepted, so an earlier
        // yes must not settle the matter.
        return false;
    });
    Node* lower = addItem(Vec2(300.0f, 200.0f));
    Node* upper = addItem(Vec2(300.0f, 300.0f));
    step(500);
    // Guards the two index accesses below, and shows that the first answer did not end the round.
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard[0], "first");
    EXPECT_EQ(heard[1], "second");
    // Equal heights mean that the upper item passed through the lower one; stacked, they would be
    // 40 apart.
    EXPECT_NEAR(upper->getPositionY(), lower->getPositionY(), 1.0f);
}

// Owns its contact listener for as long as it is on the stage, like the game's items.
class ListeningItem : public Node {
public:
    // The item keeps the pointer and writes through it on each contact, so the counter must
    // outlive the item.
    static ListeningItem* create(int* calls) {
        auto* item = createAutoreleased<ListeningItem>();
        item->calls_ = calls;
        return item;
    }
    void onEnter() override {
        Node::onEnter();
        listener_ = EventListenerPhysicsContact::create();
        // The lambda captures this, so the listener must not stay registered once the node is
        // gone; onExit sees to that.
        listener_->onContactBegin = [this](PhysicsContact&) {
            ++*calls_;
            return false;
        };
        getEventDispatcher()->addEventListenerWithFixedPriority(listener_, 10);
    }
    void onExit() override {
        // Has to happen before listener_ is cleared, since the pointer is what identifies the
        // registration.
        getEventDispatcher()->removeEventListener(listener_);
        listener_ = nullptr;
        Node::onExit();
    }

private:
    int* calls_ = nullptr;
    EventListenerPhysicsContact* listener_ = nullptr;
};

TEST_F(PhysicsWorldTest, ListenersLeaveWithTheirNodesAndBodiesLeaveTheWorld) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // Other listeners may already be registered, so the counts are compared with this starting
    // value and not with zero.
    const std::size_t baseline = dispatcher->listenerCount();
    int calls = 0;
    std::vector<ListeningItem*> items;
    for (int i = 0; i < 5; ++i) {
        ListeningItem* item = ListeningItem::create(&calls);
        item->setContentSize(Size(kItemSide, kItemSide));
        item->setPosition(300.0f, 200.0f + 60.0f * static_cast<float>(i));
        PhysicsBody* body = PhysicsBody::createBox(item->getContentSize(), kItemMaterial);
        body->setTag(kItemTag);
        body->setContactTestBitmask(1);
        item->setPhysicsBody(body);
        scene->addChild(item);
        items.push_back(item);
    }
    EXPECT_EQ(dispatcher->listenerCount(), baseline + 5);
    step(300);
    EXPECT_GT(calls, 0);
    for (ListeningItem* item : items) item->removeFromParent();
    // No frame has run since the removal, so listeners and bodies must leave at once when their
    // node does.
    EXPECT_EQ(dispatcher->listenerCount(), baseline);
    EXPECT_EQ(world->getAllBodies().size(), 1u) << "only the ground is left";

    // Fresh items without listeners now collide: nothing refuses any more.
    calls = 0;
    Node* lower = addItem(Vec2(300.0f, 200.0f));
    Node* upper = addItem(Vec2(300.0f, 300.0f));
    step(500);
    EXPECT_EQ(calls, 0);
    // One item side apart means that they stacked, so no refusal from the departed listeners
    // lingers.
    EXPECT_NEAR(upper->getPositionY() - lower->getPositionY(), kItemSide, 1.5f);
}

TEST_F(PhysicsWorldTest, BodiesLeavingOverSeveralFramesLeaveExactlyTheOthers) {
    std::vector<Node*> items;
    // Spaced 60 apart with sides of 40, the items leave gaps of 20 and fall without touching each
    // other.
    for (int i = 0; i < 6; ++i) items.push_back(addItem(Vec2(100.0f + 60.0f * static_cast<float>(i), 600.0f)));
    std::vector<PhysicsBody*> expected{ground->getPhysicsBody()};
    for (Node* item : items) expected.push_back(item->getPhysicsBody());
    // Comparing vectors checks order as well as membership: the world must go on listing the
    // ground first and then the items as they were added.
    auto listed = [&]() {
        std::vector<PhysicsBody*> bodies;
        for (const RefPtr<PhysicsBody>& body : world->getAllBodies()) bodies.push_back(body.get());
        return bodies;
    };
    // Takes the first item, one from the middle, its neighbour and the last, so that gaps open at
    // both ends and inside the list.
    for (const int leaving : {0, 2, 1, 5}) {
        SCOPED_TRACE(leaving);
        // Removing the item frees it: its body leaves the expected list first.
        std::erase(expected, items[static_cast<std::size_t>(leaving)]->getPhysicsBody());
        items[static_cast<std::size_t>(leaving)]->removeFromParent();
        step(1);
        EXPECT_EQ(listed(), expected);
    }
    // Two leave with no frame between them or before the check, so the list must be right without
    // a step.
    items[3]->removeFromParent();
    items[4]->removeFromParent();
    EXPECT_EQ(listed(), std::vector<PhysicsBody*>{ground->getPhysicsBody()});
}

TEST_F(PhysicsWorldTest, ListenerMayRemoveAndFreeItemsInsideTheStep) {
    Node* lower = addItem(Vec2(300.0f, 200.0f));
    Node* kept = addItem(Vec2(300.0f, 300.0f));
    // Keeps this item alive after its removal, so that its parent and its body's world can be
    // checked at the end.
    RefPtr<Node> keepIt(kept);
    Node* freed = addItem(Vec2(300.0f, 260.0f));
    step(1);  // the pool lets go: removing `freed` frees it
    int calls = 0;
    listen([&](PhysicsContact& contact) {
        ++calls;
        // The first contact frees one item and the second removes the other. Each call removes at
        // most one, hence at least two calls. The item removed may itself belong to the pair being
        // reported.
        if (freed) {
            freed->removeFromParent();
            // The node is gone after the removal; clearing the pointer sends the next call to the
            // other branch.
            freed = nullptr;
        } else if (kept->getParent()) {
            kept->removeFromParent();
        }
        (void)contact;
        return true;
    });
    step(300);
    EXPECT_EQ(freed, nullptr);
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_EQ(kept->getPhysicsBody()->getWorld(), nullptr) << "it left the world once the step was over";
    EXPECT_EQ(world->getAllBodies().size(), 2u) << "the ground and the lower item";
    EXPECT_NEAR(lower->getPositionY(), kGroundTop + kItemSide / 2.0f, 1.0f);
    EXPECT_GE(calls, 2);
}

TEST_F(PhysicsWorldTest, ANodeMovedByAnActionCarriesItsBodyThenPhysicsTakesOver) {
    Node* item = addItem(Vec2(300.0f, 700.0f));
    item->runAction(MoveTo::create(1.0f, Vec2(200.0f, 723.0f)));
    // 30 of the action's 60 frames: x is half-way from 300 to 200, at 250, and y half-way from 700
    // to 723, at 711.5. Gravity would have pulled y below 700.
    step(30);
    EXPECT_NEAR(item->getPositionX(), 250.0f, 2.0f) << "half-way along the move";
    EXPECT_NEAR(item->getPositionY(), 711.5f, 2.0f) << "the action, not gravity, places it";
    // Makes 61 frames in all, one more than the action's second needs, so it has surely finished.
    step(31);
    EXPECT_NEAR(item->getPositionX(), 200.0f, 0.5f);
    step(400);
    EXPECT_NEAR(item->getPositionX(), 200.0f, 0.5f);
    EXPECT_NEAR(item->getPositionY(), kGroundTop + kItemSide / 2.0f, 1.0f) << "then it fell";
}

TEST_F(PhysicsWorldTest, MovingTheStaticBoxAfterwardsMovesWhereItemsLand) {
    ground->setPosition(320.0f, 250.0f);  // top face now at 300
    Node* item = addItem(Vec2(300.0f, 800.0f));
    step(400);
    EXPECT_NEAR(item->getPositionY(), 300.0f + kItemSide / 2.0f, 1.0f);
}

TEST_F(PhysicsWorldTest, PassingItemsLandOnTheStaticBoxWhereverItIsMoved) {
    const std::vector<Node*> pile = addPassingPile(Vec2(300.0f, 800.0f));
    // The items join the world while the ground is still in its old place, so the later move has
    // to count for bodies that are already falling.
    step(1);
    ground->setPosition(320.0f, 250.0f);  // top face now at 300
    step(400);
    for (Node* item : pile) EXPECT_NEAR(item->getPositionY(), 300.0f + kItemSide / 2.0f, 1.0f);
}

TEST_F(PhysicsWorldTest, APresentAfterTheLastHasGoneLandsToo) {
    // The whole pile leaves before a frame has run, so these bodies come and go without a step of
    // their own.
    for (Node* item : addPassingPile(Vec2(300.0f, 400.0f))) item->removeFromParent();
    step(1);
    EXPECT_EQ(world->getAllBodies().size(), 1u);
    // A new pile at another place must land normally, whatever the world kept from the first one.
    const std::vector<Node*> next = addPassingPile(Vec2(200.0f, 500.0f));
    step(400);
    for (Node* item : next) EXPECT_NEAR(item->getPositionY(), kOnGround, 1.0f);
}

TEST_F(PhysicsWorldTest, BodiesThatMayTouchPassingItemsAfterwardsDoTouchThem) {
    struct Case {
        const char* name;
        bool byMaskChange;  // else a colliding body arrives
    };
    for (const Case c : {Case{"a colliding box arrives", false}, Case{"a passing item's masks change", true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const std::vector<Node*> pile = addPassingPile(Vec2(300.0f, 400.0f));
        step(400);
        Node* upper = nullptr;
        if (c.byMaskChange) {
            upper = addPassingItem(Vec2(300.0f, 600.0f));
            // Lets the item enter the world as a passing one, so the masks change on a body that
            // is already being simulated.
            step(1);
            // The new category is 4. The pile's mask ~2 includes it, and ALL_BITS includes the
            // pile's category 2, so both sides now allow the collision.
            upper->getPhysicsBody()->setCategoryBitmask(1U << 2);
            upper->getPhysicsBody()->setCollisionBitmask(PhysicsBody::ALL_BITS);
        } else {
            // This box keeps its default masks, which do not shut out the passing category, so it
            // collides with the pile from the start.
            upper = addBox(Vec2(300.0f, 600.0f), Size(kItemSide, kItemSide), kItemMaterial, true);
        }
        step(400);
        EXPECT_NEAR(upper->getPositionY(), kOnGround + kItemSide, 1.5f) << "it lands on the pile";
        for (Node* item : pile) EXPECT_NEAR(item->getPositionY(), kOnGround, 1.0f);
    }
}

TEST_F(PhysicsWorldTest, PassingItemsJoiningTheOtherBodiesKeepTheirReportedContacts) {
    // Unlike in the other tests, the ground asks for reports here, so each item's contact with it
    // reaches the listener.
    ground->getPhysicsBody()->setContactTestBitmask(PhysicsBody::ALL_BITS);
    // touching goes up on begin and down on separate, giving the contacts that exist now; events
    // counts both, so an end followed by a new begin cannot cancel out unseen.
    int touching = 0;
    int events = 0;
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [&](PhysicsContact&) {
        ++touching;
        ++events;
        return true;
    };
    listener->onContactSeparate = [&](PhysicsContact&) {
        --touching;
        ++events;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 10);
    const std::vector<Node*> pile = addPassingPile(Vec2(300.0f, 400.0f));
    step(400);
    ASSERT_EQ(touching, static_cast<int>(pile.size())) << "each item rests on the ground";
    // Clears the event count alone; touching has to carry on from the contacts that still exist.
    events = 0;
    addBox(Vec2(300.0f, 600.0f), Size(kItemSide, kItemSide), kItemMaterial, true);  // not reported
    step(400);
    EXPECT_EQ(events, 0) << "the resting contacts neither end nor begin again";
    // Lifts one item off the ground. Two frames are enough to report the end of its contact and
    // too few for it to fall back from 800.
    pile.front()->setPosition(100.0f, 800.0f);
    step(2);
    EXPECT_EQ(touching, static_cast<int>(pile.size()) - 1) << "and still end when the item leaves";
}

TEST_F(PhysicsWorldTest, FixedStepsMakeRunsRepeatExactly) {
    // Uses the fixture's members, so after a reset the same lambda works on the new world. It
    // returns copies of the positions, which outlive the nodes.
    auto run = [&]() {
        std::vector<Node*> items;
        // Neighbours start 13 apart in x and 37 in y, less than a side of 40, so they overlap and
        // the runs must also repeat their collisions exactly.
        for (int i = 0; i < 8; ++i)
            items.push_back(
                addItem(Vec2(200.0f + 13.0f * static_cast<float>(i), 400.0f + 37.0f * static_cast<float>(i))));
        step(90);
        std::vector<Vec2> where;
        for (Node* item : items) where.push_back(item->getPosition());
        return where;
    };
    const uint64_t before = world->getStepCount();
    const std::vector<Vec2> first = run();
    // 90 frames of six steps make 540. The starting count is subtracted because SetUp has already
    // run a frame.
    EXPECT_EQ(world->getStepCount() - before, 90u * 6u) << "six fixed steps a frame at speed 6";
    TearDown();
    SetUp();
    const std::vector<Vec2> second = run();
    // Exact equality is intended: fixed steps leave no room for a tolerance.
    EXPECT_EQ(first, second);
}

TEST_F(PhysicsWorldTest, ALongFrameIsCappedAndSpeedZeroStandsStill) {
    Node* item = addItem(Vec2(300.0f, 900.0f));
    step(1);
    const uint64_t before = world->getStepCount();
    // At six steps per sixtieth of a second, five seconds would need 1800 steps; the cap cuts that
    // off.
    Director::getInstance()->stepFrames(1, 5.0f);
    EXPECT_EQ(world->getStepCount() - before, static_cast<uint64_t>(PhysicsWorld::MAX_STEPS_PER_FRAME));
    world->setSpeed(0.0f);
    const Vec2 at = item->getPosition();
    step(60);
    // Compares for exact equality, as no movement at all is allowed at speed zero.
    EXPECT_EQ(item->getPosition(), at);
}

TEST_F(PhysicsWorldTest, ABodyOutsideAPhysicsSceneStaysStillAndSaysSo) {
    Scene* plain = Scene::create();
    Node* node = Node::create();
    node->setPhysicsBody(PhysicsBody::createBox(Size(10.0f, 10.0f)));
    plain->addChild(node);
    // The fixture's physics scene gives way to a plain one, so the body has no world to join and
    // the node must stay where it was created.
    Director::getInstance()->replaceScene(plain);
    step(30);
    EXPECT_EQ(node->getPhysicsBody()->getWorld(), nullptr);
    EXPECT_EQ(node->getPosition(), Vec2::ZERO);
    EXPECT_TRUE(Log::capturedContains("no physics world"));
}

TEST(PhysicsShapeTest, RefusesAnEmptyBox) {
    // This test does not use the fixture, so it starts the log capture itself and has to stop and
    // clear it again.
    Log::startCapture();
    EXPECT_EQ(PhysicsBody::createBox(Size(0.0f, 10.0f)), nullptr);
    EXPECT_TRUE(Log::capturedContains("needs a positive size"));
    Log::stopCapture();
    Log::clearCaptured();
    // No frame runs here, so the pool is emptied by hand and nothing is left over for the next
    // test.
    AutoreleasePool::drain();
}

}  // namespace
}  // namespace engine
