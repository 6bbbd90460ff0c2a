// The clipping node's stencil: a stencil of its own lives on the stage with the clipping node and
// takes its opacity when it cascades; a stencil that has a parent keeps its own stage life.
#include <gmock/gmock.h>

#include "engine/EngineTestFixture.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/ClippingNode.h"

namespace engine::testing {
namespace {
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ClippingNodeTest : public EngineTest {};

TEST_F(ClippingNodeTest, AStencilOfItsOwnEntersLeavesAndIsCleanedUpWithTheNode) {
    Scene* scene = runScene();
    HookNode* stencil = HookNode::create("S", &events);
    ClippingNode* clip = ClippingNode::create(stencil);
    scene->addChild(clip);
    // One enter and one finish: the stencil goes on stage together with the clipping node although
    // it is not one of its children.
    EXPECT_THAT(events, ElementsAre("S.enter", "S.finish"));
    EXPECT_TRUE(stencil->isRunning());

    stencil->runAction(MoveBy::create(1.0f, Vec2(10.0f, 0.0f)));
    step(30);
    EXPECT_GT(stencil->getPositionX(), 0.0f) << "its actions run";

    events.clear();
    // The extra reference keeps the clipping node, and with it the stencil, alive past the removal
    // so that the stencil can still be examined.
    clip->retain();
    clip->removeFromParentAndCleanup(true);
    EXPECT_THAT(events, ElementsAre("S.exit", "S.cleanup"));
    EXPECT_EQ(stencil->getNumberOfRunningActions(), 0U);
    clip->release();
}

TEST_F(ClippingNodeTest, ReplacingTheStencilOfARunningNodeSwapsWhichOneIsOnStage) {
    Scene* scene = runScene();
    ClippingNode* clip = ClippingNode::create(HookNode::create("old", &events));
    scene->addChild(clip);
    events.clear();
    clip->setStencil(HookNode::create("new", &events));
    // The old stencil leaves before the new one enters. It is only taken off the stage: no cleanup
    // event is expected for it, unlike in the removal with cleanup above.
    EXPECT_THAT(events, ElementsAre("old.exit", "new.enter", "new.finish"));
}

TEST_F(ClippingNodeTest, AStencilWithAParentIsLeftToThatParent) {
    Scene* scene = runScene();
    Node* holder = Node::create();
    scene->addChild(holder);
    HookNode* stencil = HookNode::create("S", &events);
    holder->addChild(stencil);
    // Drops the enter and finish that came from the holder, so whatever appears later was caused
    // by the clipping node.
    events.clear();

    ClippingNode* clip = ClippingNode::create(stencil);
    holder->addChild(clip);
    holder->removeChild(clip);
    EXPECT_THAT(events, IsEmpty()) << "entered once, by its parent";
    EXPECT_TRUE(stencil->isRunning());

    holder->setOpacity(255);
    clip->setCascadeOpacityEnabled(true);
    clip->setOpacity(100);
    // Had the clipping node treated the stencil as its own, 255 * 100 / 255 would show 100 here.
    EXPECT_EQ(stencil->getDisplayedOpacity(), 255) << "its parent's opacity rules";
}

TEST_F(ClippingNodeTest, ItsOwnStencilTakesItsOpacityOnlyWhenItCascades) {
    Node* stencil = Node::create();
    stencil->setOpacity(200);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setOpacity(128);
    EXPECT_EQ(stencil->getDisplayedOpacity(), 200);
    clip->setCascadeOpacityEnabled(true);
    // 200 * 128 / 255 is 100 in whole numbers. Turning the flag on must apply the opacity at once,
    // without another setOpacity.
    EXPECT_EQ(stencil->getDisplayedOpacity(), 200 * 128 / 255);
    clip->setOpacity(255);
    EXPECT_EQ(stencil->getDisplayedOpacity(), 200);

    Node* parent = Node::create();
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(51);
    parent->addChild(clip);
    // The clipping node is at 255 itself, so it shows its parent's 51 and hands that on: 200 * 51
    // / 255 is 40.
    EXPECT_EQ(stencil->getDisplayedOpacity(), 200 * 51 / 255) << "through a cascading chain";
    clip->setCascadeOpacityEnabled(false);
    // Switching the flag off gives the stencil its own opacity back, even though the clipping node
    // stays dimmed by its parent.
    EXPECT_EQ(stencil->getDisplayedOpacity(), 200);
}

}  // namespace
}  // namespace engine::testing
