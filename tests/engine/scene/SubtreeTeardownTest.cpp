// Tearing down a subtree, however it goes, stops every schedule, action and listener of its nodes
// and nothing else: the scheduler, the action manager and the event dispatcher find a node's own
// entries through their indexes and compact once for the whole subtree.
#include <gtest/gtest.h>

#include <functional>

#include "engine/EngineTestFixture.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/IntervalActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine::testing {
namespace {

// Fixture that fills the scheduler, action manager and dispatcher with entries of known nodes,
// then compares their totals before and after a teardown.
class SubtreeTeardownTest : public EngineTest {
protected:
    // A node that ticks, moves and hears touches, counting into `ticks` and `touches`.
    Node* busyNode(int& ticks, int& touches) {
        Node* node = Node::create();
        node->setContentSize(Size(20, 20));
        node->schedule([&ticks](float) { ++ticks; }, 0.0f, "tick");
        // Gives the node a second timer, so a teardown that drops one timer per node would show in
        // the counts. Each busy node adds 2 timers, 1 update, 1 action and 1 listener.
        node->schedule([](float) {}, 0.5f, "slow");
        node->scheduleUpdate();
        // Runs for 10 s, far beyond the few frames stepped here, so it cannot leave the count by
        // finishing.
        node->runAction(MoveBy::create(10.0f, Vec2(5, 0)));
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [&touches](Touch*, Event*) {
            ++touches;
            // Refusing the touch lets it go on to the next listener, so one touch() adds one for
            // every live busy node. The handler does not look at the position.
            return false;
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return node;
    }
    struct Counts {
        std::size_t timers, updates, actions, listeners;
        // Lets a whole snapshot be compared in one expectation.
        bool operator==(const Counts&) const = default;
    };
    Counts counts() {
        return Counts{director()->getScheduler()->timerCount(), director()->getScheduler()->updateCount(),
                      director()->getActionManager()->getNumberOfRunningActions(),
                      director()->getEventDispatcher()->listenerCount()};
    }
    void touch() {
        // Delivered at once instead of queued for the next frame, so the counters can be read
        // right after the call.
        director()->dispatchTouchNow(TouchPhase::BEGAN, 1, Vec2(10, 10));
        director()->dispatchTouchNow(TouchPhase::ENDED, 1, Vec2(10, 10));
    }
};

TEST_F(SubtreeTeardownTest, EveryWayOfTearingDownStopsTheSubtreeAndOnlyIt) {
    struct Way {
        const char* name;
        std::function<void(Node& holder, Node& group)> tearDown;
        // False where the teardown also takes the scene that holds the outside node.
        bool outsiderStays;
    };
    const Way ways[] = {
        {"removed with cleanup", [](Node&, Node& group) { group.removeFromParentAndCleanup(true); }, true},
        {"removed and freed without cleanup", [](Node&, Node& group) { group.removeFromParentAndCleanup(false); },
         true},
        {"its parent removes all children", [](Node& holder, Node&) { holder.removeAllChildren(); }, true},
        {"the scene is replaced",
         [this](Node&, Node&) {
             director()->replaceScene(Scene::create());
             // The replacement is deferred, so a frame has to run before the old scene is torn
             // down.
             step();
         },
         false},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        restart();
        Scene* scene = runScene();
        int outsideTicks = 0, outsideTouches = 0, insideTicks = 0, insideTouches = 0;
        scene->addChild(busyNode(outsideTicks, outsideTouches));
        // Taken with only the outside node in place. The holder added next is a plain node with no
        // entries, so a correct teardown brings the totals back to exactly this.
        const Counts before = counts();
        Node* holder = Node::create();
        scene->addChild(holder);
        Node* group = busyNode(insideTicks, insideTouches);
        holder->addChild(group);
        for (int i = 0; i < 30; ++i) {
            Node* child = busyNode(insideTicks, insideTouches);
            child->addChild(busyNode(insideTicks, insideTouches));
            // The z orders 0, 1 and 2 alternate, so the order of adding is not the order among the
            // children. The group holds 1 + 30 × 2 = 61 busy nodes.
            group->addChild(child, i % 3);
        }
        step();
        touch();
        ASSERT_EQ(insideTicks, 61);
        ASSERT_EQ(insideTouches, 61);

        way.tearDown(*holder, *group);
        // Read after the teardown because the scene replacement steps a frame of its own, in which
        // ticks may still be counted.
        const int ticksAtRemoval = insideTicks, outsideAtRemoval = outsideTicks;
        step(3);
        touch();
        EXPECT_EQ(insideTicks, ticksAtRemoval);
        EXPECT_EQ(insideTouches, 61);
        if (way.outsiderStays) {
            EXPECT_EQ(counts(), before);
            EXPECT_EQ(outsideTicks, outsideAtRemoval + 3);
            // One from the touch before the teardown and one from the touch after it.
            EXPECT_EQ(outsideTouches, 2);
        } else {
            // The new scene is empty, so nothing may remain in any of the managers.
            EXPECT_EQ(counts(), (Counts{0, 0, 0, 0}));
        }
    }
}

}  // namespace
}  // namespace engine::testing
