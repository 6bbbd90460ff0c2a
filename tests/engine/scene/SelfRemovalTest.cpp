// A node may remove and free itself, or its parent, from inside each kind of callback.
// These tests are meant for the sanitizer build: a use after free fails them there.
#include <gmock/gmock.h>

#include "engine/EngineTestFixture.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/NotificationCenter.h"

namespace engine::testing {
namespace {
using ::testing::ElementsAre;

// Fixture with a dialog in the running scene and an item inside the dialog, so one removal of the
// dialog takes the item with it. The raw pointers dangle once the nodes are freed, so the tests
// judge the outcome through the weak references and the event log.
class SelfRemovalTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runScene();
        dialog_ = HookNode::create("dialog", &events);
        item_ = HookNode::create("item", &events);
        dialog_->addChild(item_);
        scene_->addChild(dialog_);
        step();  // the pool lets go: only the tree holds them
        // Drops the entries logged while the tree was built, so each test compares only what its
        // own removal causes.
        events.clear();
        // Weak references do not keep the nodes alive; they expire when the last owner lets go,
        // which is what expectBothFreed() checks.
        weakDialog_.reset(dialog_);
        weakItem_.reset(item_);
    }
    void expectBothFreed() {
        EXPECT_TRUE(weakDialog_.expired());
        EXPECT_TRUE(weakItem_.expired());
    }
    Scene* scene_ = nullptr;
    HookNode* dialog_ = nullptr;
    HookNode* item_ = nullptr;
    WeakRef<Node> weakDialog_, weakItem_;
};

TEST_F(SelfRemovalTest, InsideItsOwnActionFreeingTheParent) {
    bool later = false;
    // At 60 steps a second the delay ends after about 6 frames, so the removal falls inside
    // step(10). The callback runs from the item's own sequence while it frees the dialog above it.
    item_->runAction(Sequence::create(DelayTime::create(0.1f),
                                      CallFunc::create([this] { dialog_->removeFromParent(); }),
                                      CallFunc::create([&] { later = true; })));
    // Lasts 60 frames, so it is still unfinished when its node goes and has to be dropped along
    // with the sequence.
    item_->runAction(MoveBy::create(1.0f, Vec2(10, 0)));  // a second action of the freed node
    step(10);
    expectBothFreed();
    EXPECT_FALSE(later);  // cleanup stopped the rest of the sequence
    // Exit passes over the whole subtree before cleanup starts, parent first, and destruction
    // comes last.
    EXPECT_THAT(events,
                ElementsAre("dialog.exit", "item.exit", "dialog.cleanup", "item.cleanup", "dialog.dtor", "item.dtor"));
}

TEST_F(SelfRemovalTest, RemoveSelfEndsTheSequenceThatRanIt) {
    int calls = 0;
    // The fade ends after about 6 of the 10 frames, then RemoveSelf takes out the node that the
    // sequence is acting on, so the call behind it must not run.
    item_->runAction(
        Sequence::create(FadeTo::create(0.1f, 0), RemoveSelf::create(), CallFunc::create([&] { ++calls; })));
    step(10);
    EXPECT_TRUE(weakItem_.expired());
    // Only the item leaves; its parent stays in the scene.
    EXPECT_FALSE(weakDialog_.expired());
    EXPECT_EQ(calls, 0);
}

TEST_F(SelfRemovalTest, ANodeFreedByAnotherNodesActionStepsNoFurther) {
    Node* other = Node::create();
    scene_->addChild(other);
    // The removing action belongs to a node outside the dialog, so here the manager loses the
    // target of an action other than the one it is running.
    other->runAction(CallFunc::create([this] { dialog_->removeFromParent(); }));
    item_->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
    step(3);
    expectBothFreed();
}

TEST_F(SelfRemovalTest, InsideItsOwnSchedule) {
    int siblingRuns = 0;
    Node* sibling = Node::create();
    scene_->addChild(sibling);
    item_->scheduleOnce([this](float) { dialog_->removeFromParent(); }, 0.05f, "close");
    // Due after 6 frames, while "close" is due after 3. Both fall within step(10), so this timer
    // would report a failure if it outlived the removal.
    item_->schedule([](float) { ADD_FAILURE() << "ran after its node was freed"; }, 0.1f, "late");
    sibling->schedule([&](float) { ++siblingRuns; }, 0.0f, "tick");
    step(10);
    expectBothFreed();
    // The sibling runs in all 10 frames, including the one in which the dialog goes: dropping
    // timers in the middle of a pass must not make the scheduler skip another target.
    EXPECT_EQ(siblingRuns, 10);
}

TEST_F(SelfRemovalTest, InsideItsOwnTouchHandler) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchEnded = [this](Touch*, Event*) { dialog_->removeFromParent(); };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, item_);
    auto* behind = EventListenerTouchOneByOne::create();
    behind->onTouchBegan = [](Touch*, Event*) { return true; };
    behind->onTouchEnded = [](Touch*, Event*) { ADD_FAILURE() << "a freed dialog's listener was served"; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(behind, dialog_);
    // Both phases are queued before the single step, so the touch begins, ends and frees its
    // handler's node within one frame.
    director()->queueTouch(TouchPhase::BEGAN, 0, Vec2(1, 1));
    director()->queueTouch(TouchPhase::ENDED, 0, Vec2(1, 1));
    step();
    expectBothFreed();
    // The test removes neither listener itself; each has to go with the node it was attached to.
    EXPECT_EQ(director()->getEventDispatcher()->listenerCount(), 0u);
}

TEST_F(SelfRemovalTest, InsideItsOwnNotificationHandler) {
    NotificationCenter* center = NotificationCenter::getInstance();
    center->addObserver(item_, "close", [this](Ref*) {
        NotificationCenter::getInstance()->removeAllObservers(item_);
        dialog_->removeFromParent();
    });
    // The dialog's observer is not unregistered by hand. It must still be passed over, although
    // the post that freed the dialog is under way.
    center->addObserver(dialog_, "close", [](Ref*) { ADD_FAILURE() << "a freed observer was called"; });
    center->postNotification("close");
    // No step comes between the post and this check, so both nodes must be gone by the time
    // postNotification returns.
    expectBothFreed();
}

TEST_F(SelfRemovalTest, RemovingItselfFromInsideItsOwnExitLeavesOnce) {
    item_->beforeExit = [](HookNode* self) { self->removeFromParent(); };
    dialog_->removeFromParent();  // the item leaves with its parent and removes itself meanwhile
    expectBothFreed();
    // The item's removal, started inside the dialog's exit pass, runs to its end before the
    // dialog's cleanup begins. The item still exits just once.
    EXPECT_THAT(events,
                ElementsAre("dialog.exit", "item.exit", "item.cleanup", "item.dtor", "dialog.cleanup", "dialog.dtor"));
    events.clear();

    HookNode* again = HookNode::create("again", &events);
    scene_->addChild(again);
    again->beforeExit = [](HookNode* self) { self->removeFromParent(); };
    again->removeFromParent();  // a removal already under way is not started twice
    // There is no "again.dtor" here: no step has run since the node was created, so the
    // autorelease pool still holds it.
    EXPECT_THAT(events, ElementsAre("again.enter", "again.finish", "again.exit", "again.cleanup"));
}

TEST_F(SelfRemovalTest, ReplacingTheSceneFromInsideItsOwnCallbackIsDeferred) {
    item_->scheduleOnce(
        [this](float) {
            director()->replaceScene(Scene::create());
            dialog_->removeFromParent();  // the code goes on after the request
        },
        0.0f, "leave");
    // With no delay the timer fires in this frame. The dialog is freed at once, but the old scene
    // is still the running one afterwards; the swap shows only after the next step.
    step();
    expectBothFreed();
    EXPECT_EQ(director()->getRunningScene(), scene_);
    step();
    // Compares addresses only, since the old scene may already be freed.
    EXPECT_NE(director()->getRunningScene(), scene_);
}

}  // namespace
}  // namespace engine::testing
