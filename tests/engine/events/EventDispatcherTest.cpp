/*
 * Checks the order in which touches reach listeners, who hears the rest of a touch, and what
 * happens when listeners or nodes change in the middle of a dispatch. Recording listeners append
 * their name and phase to one shared list, and most tests compare the whole list, so an extra call
 * fails just as a missing one does. Returning true from began claims a touch, and the later phases
 * go to claimers only. Listeners with a fixed priority are served ahead of those tied to nodes,
 * which follow the drawing order from the top down. Custom events, matched by name, come last.
 */
#include <gmock/gmock.h>

#include "engine/EngineTestFixture.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"

namespace engine::testing {
namespace {
using ::testing::ElementsAre;

class EventDispatcherTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runScene();
    }
    EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    // A listener that records "<name>.<phase>" and answers `claims` in began.
    EventListenerTouchOneByOne* recorder(const std::string& name, bool claims, bool swallows) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallows);
        // The name is captured by copy because the listener is called long after recorder() has
        // returned.
        l->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log_.push_back(name + ".began");
            return claims;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log_.push_back(name + ".moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log_.push_back(name + ".ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log_.push_back(name + ".cancelled"); };
        return l;
    }
    // Adds a child node that carries a recording listener. The recorder answers without looking at
    // the touch, so the position given in a test plays no part in who claims it; the place in the
    // tree and z do.
    Node* attach(Node* parent, const std::string& name, bool claims, bool swallows, int z = 0) {
        Node* n = Node::create();
        parent->addChild(n, z);
        dispatcher()->addEventListenerWithSceneGraphPriority(recorder(name, claims, swallows), n);
        return n;
    }
    // Both calls use the same id, which is what links the end of a touch to the listeners that
    // claimed its beginning.
    void tap(const Vec2& at = Vec2(10, 10), int id = 0) {
        dispatcher()->dispatchTouchBegan(id, at);
        dispatcher()->dispatchTouchEnded(id, at);
    }

    Scene* scene_ = nullptr;
    std::vector<std::string> log_;
};

// Fixed priorities run from low to high, so -127 comes before 10. Then the nodes are taken from
// the last drawn to the first: z 10001, z 10000, then the field's subtree. There the child at z 5
// is drawn over the field and hears the touch before it, while the child at z -1 is drawn under
// the field and hears it last.
TEST_F(EventDispatcherTest, FixedListenersComeFirstThenReverseDrawingOrder) {
    Node* field = attach(scene_, "field", false, false, 0);
    attach(field, "belowField", false, false, -1);
    attach(field, "onField", false, false, 5);
    attach(scene_, "dialog", false, false, 10001);
    attach(scene_, "menu", false, false, 10000);
    dispatcher()->addEventListenerWithFixedPriority(recorder("fixed10", false, false), 10);
    dispatcher()->addEventListenerWithFixedPriority(recorder("fixed-127", false, false), -127);
    dispatcher()->dispatchTouchBegan(0, Vec2(1, 1));
    EXPECT_THAT(log_, ElementsAre("fixed-127.began", "fixed10.began", "dialog.began", "menu.began", "onField.began",
                                  "field.began", "belowField.began"));
}

TEST_F(EventDispatcherTest, ZOrderChangesReorderTheListeners) {
    Node* a = attach(scene_, "a", false, false);
    attach(scene_, "b", false, false);
    // The z value changes after both listeners were registered, so the order has to follow the
    // node's current z and not the one at registration.
    a->setLocalZOrder(1);
    dispatcher()->dispatchTouchBegan(0, Vec2(1, 1));
    EXPECT_THAT(log_, ElementsAre("a.began", "b.began"));
}

// main and button claim without swallowing, so the touch goes on to the next listener. dialog
// claims and swallows, which ends the round before below at z 0 is reached. The end of the touch
// then goes to the three claimers in the order they claimed.
TEST_F(EventDispatcherTest, SwallowingClaimHidesTheTouchNonSwallowingLetsItThrough) {
    dispatcher()->addEventListenerWithFixedPriority(recorder("main", true, false), -127);
    attach(scene_, "below", true, false, 0);
    attach(scene_, "dialog", true, true, 2);
    attach(scene_, "button", true, false, 3);
    tap();
    EXPECT_THAT(
        log_, ElementsAre("main.began", "button.began", "dialog.began", "main.ended", "button.ended", "dialog.ended"));
}

TEST_F(EventDispatcherTest, OnlyClaimersHearTheRestOfATouch) {
    attach(scene_, "refuses", false, false, 1);
    attach(scene_, "claims", true, false, 0);
    dispatcher()->dispatchTouchBegan(0, Vec2(1, 1));
    dispatcher()->dispatchTouchMoved(0, Vec2(5, 1));
    dispatcher()->dispatchTouchCancelled(0, Vec2(5, 1));
    EXPECT_THAT(log_, ElementsAre("refuses.began", "claims.began", "claims.moved", "claims.cancelled"));
}

TEST_F(EventDispatcherTest, HiddenOrOffStageNodesAreNotServed) {
    Node* box = Node::create();
    scene_->addChild(box);
    attach(box, "inHiddenBox", true, true);
    box->setVisible(false);
    Node* loose = Node::create();
    dispatcher()->addEventListenerWithSceneGraphPriority(recorder("offStage", true, true), loose);
    // No parent holds this node, so the test keeps it alive itself; being off stage must be the
    // reason it is skipped, not being freed.
    RefPtr<Node> keep(loose);
    // At z -5 this node lies below the box, and both listeners swallow. It therefore hears the
    // touch only while the box is hidden, and loses it again once the box is shown.
    attach(scene_, "shown", true, true, -5);
    tap();
    EXPECT_THAT(log_, ElementsAre("shown.began", "shown.ended"));
    log_.clear();
    box->setVisible(true);
    tap();
    EXPECT_THAT(log_, ElementsAre("inHiddenBox.began", "inHiddenBox.ended"));
}

TEST_F(EventDispatcherTest, TouchLocationsFollowTheFinger) {
    std::vector<Vec2> seen;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    l->onTouchMoved = [&](Touch* t, Event*) {
        // Each move overwrites the list, so the values checked are those of the second move. The
        // delta is taken from the previous point, (30, 40) - (15, 25) = (15, 15); measured from
        // the start it would be (20, 20).
        seen = {t->getLocation(), t->getPreviousLocation(), t->getStartLocation(), t->getDelta()};
    };
    dispatcher()->addEventListenerWithFixedPriority(l, -1);
    dispatcher()->dispatchTouchBegan(3, Vec2(10, 20));
    dispatcher()->dispatchTouchMoved(3, Vec2(15, 25));
    dispatcher()->dispatchTouchMoved(3, Vec2(30, 40));
    EXPECT_THAT(seen, ElementsAre(Vec2(30, 40), Vec2(15, 25), Vec2(10, 20), Vec2(15, 15)));
    // A touch can be looked up by its id from its beginning until its end, after which the lookup
    // gives null.
    EXPECT_NE(dispatcher()->getActiveTouch(3), nullptr);
    dispatcher()->dispatchTouchEnded(3, Vec2(30, 40));
    EXPECT_EQ(dispatcher()->getActiveTouch(3), nullptr);
}

// first sits on a node at z 1 and is called before later, whose listener it removes. The dispatch
// must therefore notice, before each call, that a listener has gone, and not simply work through
// the list it began with.
TEST_F(EventDispatcherTest, ListenersRemovedDuringADispatchHearNothingMore) {
    Node* later = attach(scene_, "later", true, false, 0);
    auto* first = recorder("first", true, false);
    first->onTouchBegan = [&](Touch*, Event*) {
        log_.push_back("first.began");
        dispatcher()->removeEventListenersForTarget(later);
        return true;
    };
    Node* top = Node::create();
    scene_->addChild(top, 1);
    dispatcher()->addEventListenerWithSceneGraphPriority(first, top);
    tap();
    EXPECT_THAT(log_, ElementsAre("first.began", "first.ended"));
}

// The new listener is registered while the end of the first touch is being delivered, so it must
// not join that round. With the second touch it is heard, after the adder, whose fixed priority
// puts it in front.
TEST_F(EventDispatcherTest, ListenersAddedDuringADispatchWaitForTheNextTouch) {
    auto* adder = recorder("adder", true, false);
    adder->onTouchEnded = [&](Touch*, Event*) {
        log_.push_back("adder.ended");
        attach(scene_, "new", true, false, 9);
    };
    dispatcher()->addEventListenerWithFixedPriority(adder, -1);
    tap();
    EXPECT_THAT(log_, ElementsAre("adder.began", "adder.ended"));
    log_.clear();
    dispatcher()->dispatchTouchBegan(1, Vec2(1, 1));
    EXPECT_THAT(log_, ElementsAre("adder.began", "new.began"));
}

// The handler frees its own node and drops its own listener while it is still running. The
// dispatcher has to keep the listener alive until the call returns, or the function object would
// be destroyed in the middle of its own execution.
TEST_F(EventDispatcherTest, AListenerFreesItsOwnNodeInsideItsHandler) {
    Node* dialog = Node::create();
    scene_->addChild(dialog, 5);
    WeakRef<Node> weak(dialog);
    step();  // only the parent holds the dialog now
    auto* l = recorder("dialog", true, true);
    l->onTouchEnded = [&](Touch*, Event*) {
        log_.push_back("dialog.ended");
        dialog->removeFromParent();  // frees the node and drops the listener mid-dispatch
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, dialog);
    attach(scene_, "below", true, false, 0);
    tap();
    EXPECT_TRUE(weak.expired());
    EXPECT_THAT(log_, ElementsAre("dialog.began", "dialog.ended"));
    log_.clear();
    // The swallowing listener must be gone together with its node; if it were still registered,
    // below would hear nothing.
    tap();
    EXPECT_THAT(log_, ElementsAre("below.began", "below.ended"));
}

// If the new priority of -129 were taken over, menu would move ahead of the node listeners and
// swallow the touch. The request is only logged, and closeButton at z 1 still gets the touch
// first.
TEST_F(EventDispatcherTest, AskingASceneGraphListenerForAFixedPriorityChangesNothing) {
    auto* menu = recorder("menu", true, true);
    Node* menuNode = Node::create();
    scene_->addChild(menuNode, 0);
    dispatcher()->addEventListenerWithSceneGraphPriority(menu, menuNode);
    attach(scene_, "closeButton", true, true, 1);
    dispatcher()->setPriority(menu, -129);
    EXPECT_TRUE(Log::capturedContains("keeps its drawing order"));
    tap();
    EXPECT_THAT(log_, ElementsAre("closeButton.began", "closeButton.ended"));
}

TEST_F(EventDispatcherTest, FixedPriorityOrderAndRemoval) {
    auto* a = recorder("a", false, false);
    auto* b = recorder("b", false, false);
    auto* c = recorder("c", false, false);
    dispatcher()->addEventListenerWithFixedPriority(a, 5);
    dispatcher()->addEventListenerWithFixedPriority(b, -5);
    dispatcher()->addEventListenerWithFixedPriority(c, 5);
    // Moves c from 5 to -10 after it was registered, so the order becomes -10, -5, 5.
    dispatcher()->setPriority(c, -10);
    dispatcher()->dispatchTouchBegan(0, Vec2::ZERO);
    EXPECT_THAT(log_, ElementsAre("c.began", "b.began", "a.began"));
    dispatcher()->removeEventListener(b);
    log_.clear();
    // A new id, because touch 0 was begun above and not ended.
    dispatcher()->dispatchTouchBegan(1, Vec2::ZERO);
    EXPECT_THAT(log_, ElementsAre("c.began", "a.began"));
    EXPECT_EQ(dispatcher()->listenerCount(), 2u);
}

// A listener without callbacks is not added at all. A second registration is turned down and the
// first one kept, so the count stays at 1.
TEST_F(EventDispatcherTest, RefusesListenersThatCannotBeServed) {
    auto* empty = EventListenerTouchOneByOne::create();
    dispatcher()->addEventListenerWithFixedPriority(empty, 1);
    EXPECT_EQ(dispatcher()->listenerCount(), 0u);
    auto* l = recorder("twice", true, false);
    dispatcher()->addEventListenerWithFixedPriority(l, 1);
    dispatcher()->addEventListenerWithFixedPriority(l, 2);
    EXPECT_EQ(dispatcher()->listenerCount(), 1u);
    EXPECT_TRUE(Log::capturedContains("already registered"));
}

TEST_F(EventDispatcherTest, BothWaysOfAddingRefuseTheSameListenersWithTheSameLines) {
    using Add = std::function<void(EventListener*)>;
    Node* node = Node::create();
    scene_->addChild(node);
    const std::pair<const char*, Add> ways[] = {
        {"fixed priority", [&](EventListener* l) { dispatcher()->addEventListenerWithFixedPriority(l, 1); }},
        {"scene graph", [&](EventListener* l) { dispatcher()->addEventListenerWithSceneGraphPriority(l, node); }},
    };
    for (const auto& [way, add] : ways) {
        SCOPED_TRACE(way);
        // Each round starts with no listeners and an empty log; otherwise lines from the first way
        // of adding would satisfy the checks for the second.
        dispatcher()->removeAllEventListeners();
        Log::clearCaptured();
        add(EventListenerTouchOneByOne::create());
        EXPECT_EQ(dispatcher()->listenerCount(), 0u);
        EXPECT_TRUE(Log::capturedContains("EventDispatcher: the listener has nothing to call; refused"));
        EventListenerTouchOneByOne* l = recorder("twice", true, false);
        // The first registration is by fixed priority in both rounds, so a refused scene graph add
        // must leave the listener without a node.
        dispatcher()->addEventListenerWithFixedPriority(l, 1);
        add(l);
        EXPECT_EQ(dispatcher()->listenerCount(), 1u);
        EXPECT_TRUE(Log::capturedContains("EventDispatcher: the listener is already registered"));
        EXPECT_EQ(l->getAssociatedNode(), nullptr);  // the first registration stands
    }
}

TEST_F(EventDispatcherTest, CustomEventsReachTheirListeners) {
    std::vector<std::string> got;
    // The data arrives as an untyped pointer, so sender and listener have to agree on its type.
    // The listener runs before dispatchCustomEvent returns, so a local variable can serve as the
    // payload.
    dispatcher()->addCustomEventListener("contact", [&](EventCustom* e) {
        got.push_back(e->getEventName() + ":" + std::to_string(*static_cast<int*>(e->getUserData())));
    });
    dispatcher()->addCustomEventListener("other", [&](EventCustom*) { got.push_back("other"); });
    int payload = 7;
    dispatcher()->dispatchCustomEvent("contact", &payload);
    EXPECT_THAT(got, ElementsAre("contact:7"));
    dispatcher()->removeCustomEventListeners("contact");
    // With the listener removed, a second dispatch under the same name must add nothing to the
    // list.
    dispatcher()->dispatchCustomEvent("contact", &payload);
    EXPECT_THAT(got, ElementsAre("contact:7"));
}

}  // namespace
}  // namespace engine::testing
