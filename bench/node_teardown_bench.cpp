// Tearing down nodes that each tick, move and hear touches, beside 200 such nodes that stay:
// a group of 100 or 1,000 removed at once, the same nodes removed one by one, and the whole scene
// replaced. Measures the scheduler, the action manager and the event dispatcher letting go of a
// node's entries, without the game around them.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/actions/IntervalActions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {
using namespace engine;

constexpr int kStaying = 200;

enum class Way { GroupAtOnce, OneByOne, SceneReplaced };

Node* busyNode() {
    Node* node = Node::create();
    node->setContentSize(Size(20, 20));
    node->schedule([](float) {}, 0.0f, "tick");
    node->schedule([](float) {}, 0.5f, "slow");
    node->runAction(MoveBy::create(10.0f, Vec2(5, 0)));
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return false; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return node;
}

// A running scene with the staying nodes and a group of `count` busy nodes, one frame stepped.
Node* buildScene(int count) {
    Director::reset();
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop(0.0f);
    for (int i = 0; i < kStaying; ++i) scene->addChild(busyNode());
    Node* group = Node::create();
    scene->addChild(group);
    for (int i = 0; i < count; ++i) group->addChild(busyNode());
    director->mainLoop(1.0f / 60.0f);
    return group;
}

void tearDown(Way way, Node* group) {
    switch (way) {
        case Way::GroupAtOnce:
            group->removeFromParent();
            break;
        case Way::OneByOne: {
            std::vector<Node*> children(group->getChildren().begin(), group->getChildren().end());
            for (Node* child : children) child->removeFromParent();
            break;
        }
        case Way::SceneReplaced:
            Director::getInstance()->replaceScene(Scene::create());
            Director::getInstance()->mainLoop(1.0f / 60.0f);
            break;
    }
    AutoreleasePool::drain();
}

void BM_NodeTeardown(benchmark::State& state) {
    const auto way = static_cast<Way>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    Log::setSink([](const std::string&) {});
    for (auto _ : state) {
        state.PauseTiming();
        Node* group = buildScene(count);
        state.ResumeTiming();
        tearDown(way, group);
    }
    state.counters["per_node"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Director::reset();
    NotificationCenter::reset();
    AutoreleasePool::drain();
    Log::setSink(nullptr);
}
BENCHMARK(BM_NodeTeardown)->ArgsProduct({{0, 1, 2}, {100, 1000}})->Unit(benchmark::kMicrosecond);

}  // namespace
