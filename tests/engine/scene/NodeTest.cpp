/*
 * Pins down the scene tree's basic behaviour: stage hooks, ownership, child order, opacity and
 * colour cascades, coordinate spaces and pausing. Tests that need time or stage life run a scene
 * and advance it with step, 60 steps making one second; the rest work on nodes that are not on the
 * stage. Nodes begin with a reference held by the autorelease pool, so a test that removes a node
 * and then looks at it takes a RefPtr first. The events list, shared with the hook nodes, records
 * the order in which hooks ran.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

#include "engine/EngineTestFixture.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/NodeVisitor.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

namespace engine::testing {
namespace {
using ::testing::ElementsAre;

class NodeTest : public EngineTest {};

TEST_F(NodeTest, StageHooksRunChildrenFirstAndFinishOnce) {
    Scene* scene = Scene::create();
    HookNode* parent = HookNode::create("P", &events);
    parent->addChild(HookNode::create("C", &events));
    scene->addChild(parent);
    director()->runWithScene(scene);
    step();
    EXPECT_THAT(events, ElementsAre("C.enter", "P.enter", "C.finish", "P.finish"));
}

TEST_F(NodeTest, ChildAddedToRunningParentEntersInsideTheAdd) {
    Scene* scene = runScene();
    HookNode* parent = HookNode::create("P", &events);
    scene->addChild(parent);
    events.push_back("before");
    parent->addChild(HookNode::create("C", &events));
    events.push_back("after");
    // Both hooks of C lie between the two markers, so addChild has already put the child fully on
    // stage when it returns.
    EXPECT_THAT(events, ElementsAre("P.enter", "P.finish", "before", "C.enter", "C.finish", "after"));
}

TEST_F(NodeTest, ChildAddedDuringParentsEnterFinishesWithTheParentExactlyOnce) {
    Scene* scene = Scene::create();
    HookNode* parent = HookNode::create("P", &events);
    // This child arrives while its parent is still entering. It could be finished both by the add
    // and by the parent's own finish pass, and a second early.finish in the list would show that.
    parent->afterEnter = [&](HookNode* self) { self->addChild(HookNode::create("early", &events)); };
    // By now the parent has finished, so no later pass will reach this child and the add itself
    // has to give it both hooks.
    parent->afterFinish = [&](HookNode* self) { self->addChild(HookNode::create("late", &events)); };
    scene->addChild(parent);
    director()->runWithScene(scene);
    step();
    EXPECT_THAT(events, ElementsAre("P.enter", "early.enter", "early.finish", "P.finish", "late.enter", "late.finish"));
}

TEST_F(NodeTest, RemovalWithCleanupStopsTheWholeSubtree) {
    Scene* scene = runScene();
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int ticks = 0;
    for (Node* n : {parent, child}) {
        n->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
        // The callback holds a reference to a local of this test, so one that outlived the cleanup
        // would write to a variable that is gone. Both nodes use the same key, which must not make
        // one schedule stand in for the other.
        n->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    }
    RefPtr<Node> keepParent(parent), keepChild(child);
    parent->removeFromParentAndCleanup(true);
    EXPECT_EQ(parent->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(parent->isScheduled("tick"));
    EXPECT_FALSE(child->isScheduled("tick"));
    step(3);
    // No step ran between scheduling and removal, so a single tick would betray a schedule that
    // was left behind.
    EXPECT_EQ(ticks, 0);
}

TEST_F(NodeTest, RemovalWithoutCleanupKeepsActionsPausedUntilReadded) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    // With cleanup off the paused action stays with the node, so the node itself has to be kept
    // alive until it is added again.
    RefPtr<Node> keep(node);
    node->removeFromParentAndCleanup(false);
    step(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0.0f);
    scene->addChild(node);
    step(30);
    // Only the 30 steps after the return count: half of a one-second move by 60 gives 30. If the
    // time off stage had counted too, the node would be at 60.
    EXPECT_NEAR(node->getPositionX(), 30.0f, 0.01f);
}

TEST_F(NodeTest, RemovingTheLastReferenceFreesAtOnce) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    step();  // the pool's reference is gone; the parent holds the only one
    // A weak reference does not keep the node alive; a RefPtr here would defeat the test.
    WeakRef<Node> weak(node);
    node->removeFromParent();
    EXPECT_TRUE(weak.expired());
}

TEST_F(NodeTest, DrawingOrderFollowsZThenArrivalAndLaterZChanges) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    parent->addChild(a, 5);
    parent->addChild(b, 0);
    parent->addChild(c, 5);
    // The two nodes at z 5 keep the order they were added in, with the lower z in front of them in
    // the list.
    EXPECT_THAT(parent->getChildren(), ElementsAre(b, a, c));
    a->setLocalZOrder(5);  // unchanged: stays before c
    EXPECT_THAT(parent->getChildren(), ElementsAre(b, a, c));
    b->setLocalZOrder(5);  // a new arrival among equals: last
    EXPECT_THAT(parent->getChildren(), ElementsAre(a, c, b));
    c->setLocalZOrder(-1);
    EXPECT_THAT(parent->getChildren(), ElementsAre(c, a, b));
}

// Many z changes between two reads, as walking characters make them each frame, end in the order the
// rules give: by z, then by arrival, a changed z counting as a new arrival; the drawing walk agrees.
TEST_F(NodeTest, ManyZChangesBetweenReadsKeepTheDrawingOrder) {
    // A plain model of what each node's place should depend on, kept beside the real tree so that
    // the expected order never comes from the code under test.
    struct Expected {
        Node* node;
        int z;
        int arrival;
    };
    Node* parent = Node::create();
    std::vector<Expected> model;
    int arrivals = 0;
    auto add = [&](int z) {
        Node* n = Node::create();
        parent->addChild(n, z);
        model.push_back({n, z, arrivals++});
    };
    // The remainders give forty nodes spread evenly over z 0 to 3, ten for each value, so there
    // are many ties for arrival to settle.
    for (int i = 0; i < 40; ++i) add(i % 4);
    for (int round = 0; round < 6; ++round) {
        // Every third node is touched, starting one further on each round, so successive rounds
        // move different thirds of the list and the rest must keep their places.
        for (std::size_t i = static_cast<std::size_t>(round) % 3; i < model.size(); i += 3) {
            // Gives values from -2 to 2. In round 1, node 1 gets (7 + 1) % 5 - 2 = 1, the z it
            // already had, while node 4 gets (28 + 1) % 5 - 2 = 2 in place of 0; so both changed
            // and unchanged values occur.
            const int z = static_cast<int>(i * 7 + static_cast<std::size_t>(round)) % 5 - 2;
            model[i].node->setLocalZOrder(z);
            // Only a real change renews the arrival number; setting the same z must not send a
            // node behind its equals.
            if (z != model[i].z) model[i] = {model[i].node, z, arrivals++};
        }
        add(round % 2);  // an arrival while the order is stale
        std::vector<Expected> sorted = model;
        // Arrival numbers are unique, so no two entries compare equal and the result is fixed
        // although std::sort is not stable.
        std::sort(sorted.begin(), sorted.end(),
                  [](const Expected& a, const Expected& b) { return a.z != b.z ? a.z < b.z : a.arrival < b.arrival; });
        std::vector<Node*> children, drawn, expectedDrawn;
        for (const Expected& e : sorted) children.push_back(e.node);
        for (const Expected& e : sorted)
            if (e.z < 0) expectedDrawn.push_back(e.node);
        // The parent is drawn between its children: those with negative z come before it, those at
        // zero and above after it.
        expectedDrawn.push_back(parent);
        for (const Expected& e : sorted)
            if (e.z >= 0) expectedDrawn.push_back(e.node);
        // The walk comes before getChildren is read, so it has to cope with the stale order
        // itself. Reading the children first could bring the list up to date and hide a walk that
        // does not.
        walkInDrawingOrder(parent, [&](const DrawItem& item) { drawn.push_back(item.node); });
        EXPECT_EQ(drawn, expectedDrawn) << "round " << round;
        EXPECT_EQ(parent->getChildren(), children) << "round " << round;
    }
}

TEST_F(NodeTest, LookupByTagAndNameFindsTheFirstMatch) {
    Node* parent = Node::create();
    Node* first = Node::create();
    Node* second = Node::create();
    parent->addChild(first, 0, 7);
    parent->addChild(second, 0, 7);
    second->setName("second");
    // Both children carry tag 7; the earlier one in child order is returned.
    EXPECT_EQ(parent->getChildByTag(7), first);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    EXPECT_EQ(parent->getChildByName("second"), second);
    EXPECT_EQ(Node::create()->getTag(), Node::INVALID_TAG);
}

TEST_F(NodeTest, AChildWithAParentIsRefused) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    b->addChild(child);
    // The refused add changes nothing on either side: the child stays with its first parent and
    // the second gets no child.
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_TRUE(Log::capturedContains("already has a parent"));
}

// The first three opacities are set on the nodes, the want fields are what should be displayed.
// The grandchild depends on childCascades, not on the parent's flag.
struct CascadeCase {
    const char* name;
    bool parentCascades;
    bool childCascades;
    uint8_t parent, child, grandchild;
    uint8_t wantChild, wantGrandchild;
};

TEST_F(NodeTest, OpacityCascadesOnlyFromACascadingNode) {
    // In the two-level case the child shows 128 * 128 / 255 = 64 and passes that on, so the
    // grandchild shows 255 * 64 / 255 = 64. In the one-level case the child drops to 0, yet the
    // grandchild stays at 255 because the child does not cascade.
    const CascadeCase cases[] = {
        {"off by default", false, false, 100, 200, 255, 200, 255},
        {"one level only", true, false, 0, 255, 255, 0, 255},
        {"two levels", true, true, 128, 128, 255, 64, 64},
        {"parent set after", true, false, 51, 255, 10, 51, 10},
    };
    for (const CascadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        Node* child = Node::create();
        Node* grandchild = Node::create();
        child->addChild(grandchild);
        parent->addChild(child);
        parent->setCascadeOpacityEnabled(c.parentCascades);
        child->setCascadeOpacityEnabled(c.childCascades);
        child->setOpacity(c.child);
        grandchild->setOpacity(c.grandchild);
        // Set last on purpose, so that the change has to travel down to nodes whose own opacity is
        // already in place.
        parent->setOpacity(c.parent);
        EXPECT_EQ(child->getDisplayedOpacity(), c.wantChild);
        EXPECT_EQ(grandchild->getDisplayedOpacity(), c.wantGrandchild);
        // Cascading alters only the displayed value; the opacity set on the child must stay
        // readable, or it could not be restored later.
        EXPECT_EQ(child->getOpacity(), c.child);
    }
}

TEST_F(NodeTest, ARemovedChildShowsItsOwnOpacityAgain) {
    Node* frame = Node::create();
    Node* label = Node::create();
    frame->setCascadeOpacityEnabled(true);
    frame->setOpacity(0);
    // The frame is already at 0 when the label arrives, so the add itself must apply the parent's
    // opacity; no later setOpacity would do it.
    frame->addChild(label);
    EXPECT_EQ(label->getDisplayedOpacity(), 0);
    RefPtr<Node> keep(label);
    label->removeFromParent();
    EXPECT_EQ(label->getDisplayedOpacity(), 255);
}

TEST_F(NodeTest, ColourLayersDoNotCascadeByDefault) {
    LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 75));
    Node* box = Node::create();
    dim->addChild(box);
    EXPECT_EQ(dim->getDisplayedOpacity(), 75);
    // The layer's alpha of 75 became its opacity, but it must not dim what is placed on the layer.
    EXPECT_EQ(box->getDisplayedOpacity(), 255);
    dim->setCascadeColorEnabled(true);
    // Only colour cascading was turned on, and it takes effect at once: the layer's black
    // multiplies the box's colour down to zero.
    EXPECT_EQ(box->getDisplayedColor(), Color3B(0, 0, 0));
}

TEST_F(NodeTest, BoundingBoxIsInTheParentsSpace) {
    Node* node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(200, 300);
    node->setScale(2.0f, 1.0f);
    // Scaling makes the box 200 by 50. The anchor is in the middle, so the corner lies half of
    // that before the position: 200 - 100 = 100 and 300 - 25 = 275.
    EXPECT_EQ(node->getBoundingBox(), Rect(100, 275, 200, 50));
    node->ignoreAnchorPointForPosition(true);
    // With the anchor ignored the position is the lower left corner itself; the scaled size does
    // not change.
    EXPECT_EQ(node->getBoundingBox(), Rect(200, 300, 200, 50));
}

TEST_F(NodeTest, LayersAreWindowSizedAndPlacedByTheirCorner) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), director()->getWinSize());
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(layer->getBoundingBox().origin, Vec2::ZERO);
}

TEST_F(NodeTest, WorldAndNodeSpaceConvertBothWays) {
    Node* outer = Node::create();
    Node* inner = Node::create();
    outer->addChild(inner);
    outer->setPosition(100, 100);
    outer->setRotation(90.0f);  // clockwise
    inner->setPosition(10, 0);
    inner->setScale(2.0f);
    // The inner scale and position put the point at 20 on the outer node's x axis. A clockwise
    // quarter turn makes that (0, -20), and the outer position moves it to (100, 80).
    const Vec2 world = inner->convertToWorldSpace(Vec2(5, 0));
    EXPECT_NEAR(world.x, 100.0f, 1e-4f);
    EXPECT_NEAR(world.y, 80.0f, 1e-4f);  // (10 + 5·2, 0) rotated clockwise by 90°
    const Vec2 back = inner->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 5.0f, 1e-4f);
    EXPECT_NEAR(back.y, 0.0f, 1e-4f);
}

TEST_F(NodeTest, PauseStopsActionsAndSchedulesOfThatNodeOnly) {
    Scene* scene = runScene();
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int parentTicks = 0, childTicks = 0;
    parent->schedule([&](float) { ++parentTicks; }, 0.0f, "t");
    child->schedule([&](float) { ++childTicks; }, 0.0f, "t");
    // Unlike removal, pausing does not reach the children: the child below goes on ticking.
    parent->pause();
    parent->runAction(MoveBy::create(0.1f, Vec2(10, 0)));  // waits while paused
    step(10);
    EXPECT_EQ(parentTicks, 0);
    EXPECT_EQ(childTicks, 10);
    EXPECT_FLOAT_EQ(parent->getPositionX(), 0.0f);
    parent->resume();
    // The move lasts 0.1 s, which is six steps. It can only reach 10 now if the ten paused steps
    // took nothing from it and the action added during the pause was kept.
    step(6);
    EXPECT_EQ(parentTicks, 6);
    EXPECT_NEAR(parent->getPositionX(), 10.0f, 1e-4f);
}

TEST_F(NodeTest, GetSceneWalksToTheRoot) {
    Scene* scene = runScene();
    Node* node = Node::create();
    Node* leaf = Node::create();
    node->addChild(leaf);
    // A tree with no scene at its root gives null, not its topmost node.
    EXPECT_EQ(leaf->getScene(), nullptr);
    scene->addChild(node);
    EXPECT_EQ(leaf->getScene(), scene);
}

}  // namespace
}  // namespace engine::testing
