// One headless frame of a busy scene: 2,000 nodes, 500 running actions, 200 schedules and
// one touch (began and ended) reaching 50 scene-graph listeners and a fixed one.
#include <benchmark/benchmark.h>

#include "engine/actions/ActionManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"

namespace {
using namespace engine;

// The strides in buildScene are sized for these 2,000 nodes: the last action goes to index 499 * 4
// = 1996, so raising kActions above 500 would read past the end of the node list.
constexpr int kGroups = 40;
constexpr int kPerGroup = 50;  // the group node and 49 sprites
constexpr int kNodes = kGroups * kPerGroup;
constexpr int kActions = 500;
constexpr int kSchedules = 200;
constexpr int kListeners = 50;

// Timer callbacks and the fixed touch listener both add to this, which gives their work a result.
// A callback handed dt = 1/60 adds 16, as 16.67 is truncated.
long g_sink = 0;

void buildScene() {
    Director::reset();
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop(0.0f);

    // Each group is followed by its 49 sprites, so an index divisible by 50 is a group and any
    // other a sprite.
    std::vector<Node*> nodes;
    for (int g = 0; g < kGroups; ++g) {
        Node* group = Node::create();
        group->setPosition(static_cast<float>(g * 16), 100.0f);
        scene->addChild(group, g % 3);
        nodes.push_back(group);
        for (int i = 1; i < kPerGroup; ++i) {
            Sprite* sprite = Sprite::create();
            sprite->setContentSize(Size(20, 20));
            sprite->setPosition(static_cast<float>(i), static_cast<float>(i * 3));
            group->addChild(sprite, i % 5);
            nodes.push_back(sprite);
        }
    }
    for (int a = 0; a < kActions; ++a) {
        Node* n = nodes[static_cast<std::size_t>(a) * 4];
        // The moves of +5 and -5 cancel out, so a node is back at its start every 2.5 s and does
        // not drift, however many frames are run.
        n->runAction(RepeatForever::create(Sequence::create(MoveBy::create(1.0f, Vec2(5, 0)), FadeTo::create(0.5f, 100),
                                                            MoveBy::create(1.0f, Vec2(-5, 0)))));
    }
    for (int s = 0; s < kSchedules; ++s) {
        // Indices 1, 11, 21 and so on are never divisible by 50, so the timers sit on sprites, one
        // "tick" on each.
        Node* n = nodes[static_cast<std::size_t>(s) * 10 + 1];
        n->schedule([](float dt) { g_sink += static_cast<long>(dt * 1000.0f); }, s % 2 ? 0.0f : 0.1f, "tick");
    }
    EventDispatcher* dispatcher = director->getEventDispatcher();
    for (int l = 0; l < kListeners; ++l) {
        auto* listener = EventListenerTouchOneByOne::create();
        Node* owner = nodes[static_cast<std::size_t>(l) * 40 + 3];
        // Index 40 * l + 3 is never a multiple of 4, so no action moves an owner. Its x stays
        // between 1 and 49, the test is false, and none of these listeners claims the touch.
        listener->onTouchBegan = [owner](Touch*, Event*) { return owner->getPositionX() < 0.0f; };
        dispatcher->addEventListenerWithSceneGraphPriority(listener, owner);
    }
    auto* fixed = EventListenerTouchOneByOne::create();
    fixed->onTouchBegan = [](Touch*, Event*) { return true; };
    fixed->onTouchEnded = [](Touch*, Event*) { ++g_sink; };
    dispatcher->addEventListenerWithFixedPriority(fixed, -127);
    director->mainLoop(0.0f);
}

void BM_SceneFrame(benchmark::State& state) {
    Log::setSink([](const std::string&) {});
    buildScene();
    Director* director = Director::getInstance();
    for (auto _ : state) {
        // Both phases are queued before the loop runs, so a single frame carries the whole tap.
        director->queueTouch(TouchPhase::BEGAN, 0, Vec2(320, 568));
        director->queueTouch(TouchPhase::ENDED, 0, Vec2(320, 568));
        director->mainLoop(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(g_sink);
    // What the frame carried, to check the load is as meant.
    state.counters["actions"] = static_cast<double>(director->getActionManager()->getNumberOfRunningActions());
    state.counters["schedules"] = static_cast<double>(director->getScheduler()->timerCount());
    // Inverting the rate gives time per node per frame: a 200 us frame shows as 100 ns.
    state.counters["per_node"] = benchmark::Counter(static_cast<double>(state.iterations()) * kNodes,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Director::reset();
    NotificationCenter::reset();
    AutoreleasePool::drain();
    // Cleared last, so whatever the teardown logs still goes to the empty sink.
    Log::setSink(nullptr);
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
