// Engine services under the load the main screen puts on them.
// - A generous present: 60 EXP items with physics bodies and one contact listener each fall
//   through each other onto the ground. As the main screen drops them (one every 0.17 s at
//   the top centre, each moved for 1 s to its own x, then falling), and two harder shapes:
//   all 60 at once spread out, and all 60 at once on one spot. Time per frame over the whole
//   present, until every item rests.
// - A dialog's controls: a scroll view of 40 widget buttons, 12 control buttons and a menu;
//   time per frame with one tap (began, a move, ended) dispatched through all of them.
// Goal: under 0.5 ms a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "engine/actions/IntervalActions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/physics/EventListenerPhysicsContact.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/ScrollView.h"

namespace {
using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kItems = 60;
constexpr int kFallFrames = 240;  // spawn to rest, at speed 6
constexpr int kItemTag = 100;

void quiet() {
    Log::setSink([](const std::string&) {});
}

Scene* physicsScene() {
    Director::reset();
    Scene* scene = Scene::createWithPhysics();
    scene->getPhysicsWorld()->setGravity(Vec2(0, -50));
    scene->getPhysicsWorld()->setSpeed(6.0f);
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->mainLoop(kFrame);
    Node* ground = Node::create();
    ground->setContentSize(Size(640, 100));
    ground->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    PhysicsBody* body = PhysicsBody::createBox(Size(640, 100), PhysicsMaterial(1.0f, 0.35f, 1.0f));
    body->setDynamic(false);
    body->setRotationEnable(false);
    ground->setPhysicsBody(body);
    scene->addChild(ground);
    ground->setPosition(320, 50);
    return scene;
}

// An item as the main screen makes them: kept out of the other items' collision mask, with its
// own refusing contact listener at priority 10.
void addItem(Scene* scene, const Vec2& at) {
    constexpr uint32_t kItemCategory = 1U << 1;
    Node* item = Node::create();
    item->setContentSize(Size(48, 48));
    item->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    item->setPosition(at);
    PhysicsBody* body = PhysicsBody::createBox(Size(48, 48), PhysicsMaterial(1.5f, 0.3f, 1.0f));
    body->setTag(kItemTag);
    body->setContactTestBitmask(1);
    body->setCategoryBitmask(kItemCategory);
    body->setCollisionBitmask(~kItemCategory);
    item->setPhysicsBody(body);
    scene->addChild(item, 8888);
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [](PhysicsContact& c) {
        return c.getShapeA()->getBody()->getTag() != kItemTag && c.getShapeB()->getBody()->getTag() != kItemTag;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 10);
}

void runFall(benchmark::State& state, bool oneSpot) {
    quiet();
    for (auto _ : state) {
        state.PauseTiming();
        Scene* scene = physicsScene();
        for (int i = 0; i < kItems; ++i) {
            const float x = oneSpot ? 320.0f : 120.0f + static_cast<float>((i * 137) % 420);
            const float y = oneSpot ? 1036.0f : 500.0f + static_cast<float>(i) * 9.0f;
            addItem(scene, Vec2(x, y));
        }
        state.ResumeTiming();
        Director::getInstance()->stepFrames(kFallFrames, kFrame);
    }
    state.counters["frame"] = benchmark::Counter(
        static_cast<double>(kFallFrames), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Director::reset();
}

void BM_PresentOf60ItemsAllAtOnce(benchmark::State& state) { runFall(state, false); }
void BM_PresentOf60ItemsAllOnOneSpot(benchmark::State& state) { runFall(state, true); }

void BM_PresentOf60ItemsAsDropped(benchmark::State& state) {
    quiet();
    constexpr int kSpawnEvery = 10;  // frames: 0.17 s
    constexpr int kFrames = kItems * kSpawnEvery + kFallFrames;
    double slowest = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        Scene* scene = physicsScene();
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) {
            if (f % kSpawnEvery == 0 && f / kSpawnEvery < kItems) {
                const int i = f / kSpawnEvery;
                addItem(scene, Vec2(320, 1036));
                Node* item = scene->getChildren().back();
                item->runAction(MoveTo::create(1.0f, Vec2(120.0f + static_cast<float>((i * 137) % 420), 1059)));
            }
            const auto start = std::chrono::steady_clock::now();
            Director::getInstance()->mainLoop(kFrame);
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            slowest = std::max(slowest, took);
        }
    }
    state.counters["slowest_frame"] = slowest;
    state.counters["frame"] = benchmark::Counter(
        static_cast<double>(kFrames), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Director::reset();
}

// --- controls ---

SpriteFrame* frame(const char* key, float w, float h) {
    return SpriteFrame::createWithTexture(Texture2D::createWithSize(key, static_cast<int>(w), static_cast<int>(h)),
                                          Rect(0, 0, w, h));
}

void buildDialog(Scene* scene) {
    Layer* dialog = Layer::create();
    scene->addChild(dialog, 10001);
    ui::ScrollView* view = ui::ScrollView::create();
    view->setContentSize(Size(550, 405));
    view->setAnchorPoint(Vec2(0, 1));
    view->setPosition(45, 800);
    view->setBounceEnabled(true);
    view->setInnerContainerSize(Size(550, 2300));
    dialog->addChild(view);
    for (int i = 0; i < 40; ++i) {
        ui::Button* icon = ui::Button::create();
        icon->setContentSize(Size(120, 120));
        icon->setPosition(80.0f + static_cast<float>(i % 4) * 130.0f, 2200.0f - static_cast<float>(i / 4) * 150.0f);
        icon->addTouchEventListener([](Ref*, ui::Widget::TouchEventType) {});
        view->addChild(icon);
    }
    for (int i = 0; i < 12; ++i) {
        ControlButton* button = ControlButton::create(ui::Scale9Sprite::createWithSpriteFrame(frame("btn", 20, 20)));
        button->setPreferredSize(Size(100, 60));
        button->setPosition(60.0f + static_cast<float>(i % 6) * 100.0f, 200.0f + static_cast<float>(i / 6) * 80.0f);
        button->addTargetWithActionForControlEvents(
            nullptr, [](Ref*, Control::EventType) {}, ControlEvent::TOUCH_UP_INSIDE);
        dialog->addChild(button);
    }
    std::vector<MenuItem*> items;
    for (int i = 0; i < 6; ++i)
        items.push_back(MenuItemLabel::create(Label::createWithSystemFont("Item", "Arial", 24), [](Ref*) {}));
    Menu* menu = Menu::createWithArray(items);
    menu->alignItemsVerticallyWithPadding(30);
    menu->setPosition(80, 568);
    dialog->addChild(menu);
}

void BM_ControlsHitTestingFrame(benchmark::State& state) {
    quiet();
    Director::reset();
    Scene* scene = Scene::create();
    Director* director = Director::getInstance();
    director->runWithScene(scene);
    director->mainLoop(kFrame);
    buildDialog(scene);
    director->mainLoop(kFrame);
    EventDispatcher* dispatcher = director->getEventDispatcher();
    // Alternates a tap on a scrolled icon, on a control button and on empty space.
    const Vec2 spots[] = {Vec2(125, 745), Vec2(260, 280), Vec2(600, 1000)};
    int n = 0;
    for (auto _ : state) {
        const Vec2 at = spots[n++ % 3];
        dispatcher->dispatchTouchBegan(0, at);
        dispatcher->dispatchTouchMoved(0, at + Vec2(2, 2));
        dispatcher->dispatchTouchEnded(0, at + Vec2(2, 2));
        director->mainLoop(kFrame);
    }
    Director::reset();
}

}  // namespace

BENCHMARK(BM_PresentOf60ItemsAsDropped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentOf60ItemsAllAtOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentOf60ItemsAllOnOneSpot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ControlsHitTestingFrame)->Unit(benchmark::kMicrosecond);
