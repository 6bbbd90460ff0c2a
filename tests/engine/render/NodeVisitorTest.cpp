/*
 * Walks small scene trees and checks which nodes are handed to the callback, in what order and
 * with what values. The walk yields a draw item per visible node, carrying its world transform,
 * displayed opacity and depth; a fade transition is walked like any other scene.
 */
#include <gmock/gmock.h>

#include "engine/EngineTestFixture.h"
#include "engine/render/NodeVisitor.h"
#include "engine/scene/TransitionFade.h"

namespace engine::testing {
namespace {
using ::testing::ElementsAre;

class NodeVisitorTest : public EngineTest {};

TEST_F(NodeVisitorTest, WalksInDrawingOrderWithWorldTransformAndDisplayedValues) {
    Scene* scene = Scene::create();
    Node* parent = Node::create();
    parent->setName("parent");
    parent->setPosition(100, 50);
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    Node* below = Node::create();
    below->setName("below");
    Node* above = Node::create();
    above->setName("above");
    above->setPosition(10, 0);
    Node* hidden = Node::create();
    hidden->setName("hidden");
    hidden->setVisible(false);
    hidden->addChild(Node::create());
    // Children are added out of order on purpose: a negative z draws before the parent, a positive
    // one after it. The hidden node drops out together with its child.
    parent->addChild(above, 1);
    parent->addChild(below, -1);
    parent->addChild(hidden, 2);
    scene->addChild(parent);

    std::vector<std::string> names;
    DrawItem aboveItem;
    walkInDrawingOrder(scene, [&](const DrawItem& item) {
        names.push_back(item.node->getName().empty() ? item.node->getDescription() : item.node->getName());
        if (item.node == above) aboveItem = item;
    });
    EXPECT_THAT(names, ElementsAre("Scene", "below", "parent", "above"));
    // The values come down the tree: position 100 + 10 and 50 + 0, the parent's opacity of 128
    // through the cascade, and depth 2 with the scene at 0.
    EXPECT_EQ(aboveItem.nodeToWorld.apply(Vec2::ZERO), Vec2(110, 50));
    EXPECT_EQ(aboveItem.opacity, 128);
    EXPECT_EQ(aboveItem.depth, 2);
}

TEST_F(NodeVisitorTest, AFadeDrawsTheOldSceneThenTheNewUnderItsOverlay) {
    Scene* a = Scene::create();
    a->setName("A");
    director()->runWithScene(a);
    step();
    Scene* b = Scene::create();
    b->setName("B");
    director()->replaceScene(TransitionFade::create(1.0f, b));
    auto shown = [&] {
        std::vector<std::string> names;
        walkInDrawingOrder(director()->getRunningScene(), [&](const DrawItem& item) {
            if (!item.node->getName().empty()) names.push_back(item.node->getName());
            if (std::string(item.node->getDescription()) == "LayerColor") names.push_back("overlay");
        });
        return names;
    };
    // 10 of the fade's 60 frames fall in the first half, where the old scene shows. The 30 after
    // that pass the middle, so the new one does.
    step(10);
    EXPECT_THAT(shown(), ElementsAre("A", "overlay"));
    step(30);
    EXPECT_THAT(shown(), ElementsAre("B", "overlay"));
}

}  // namespace
}  // namespace engine::testing
