/*
 * Steps the director frame by frame and checks what happens when: scene swaps, fades, input,
 * pausing, the pool and the window's coordinates. Requests to run or replace a scene are kept and
 * carried out at the start of the next frame, ahead of input and updates, and the pool drains at
 * the frame's end. Hook scenes write their enter, finish, exit, cleanup and destructor calls into
 * a shared event list, whose order is what many tests compare. Stopping or pausing the loop must
 * not turn the time away into one large delta.
 */
#include <gmock/gmock.h>

#include <thread>

#include "engine/EngineTestFixture.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/TransitionFade.h"

namespace engine::testing {
namespace {
using ::testing::ElementsAre;

class DirectorTest : public EngineTest {
protected:
    // A recording scene, running after one frame, with the hooks of its start forgotten.
    HookScene* runHookScene(const std::string& name) {
        HookScene* scene = HookScene::create(name, &events);
        director()->runWithScene(scene);
        step();
        // Drops A's own start hooks, so a test sees only what follows.
        events.clear();
        return scene;
    }
};

TEST_F(DirectorTest, TheFirstSceneEntersAtTheNextFrame) {
    HookScene* scene = HookScene::create("A", &events);
    director()->runWithScene(scene);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    step();
    EXPECT_EQ(director()->getRunningScene(), scene);
    EXPECT_THAT(events, ElementsAre("A.enter", "A.finish"));
}

TEST_F(DirectorTest, ReplacementWaitsForTheNextFrameAndTheOldSceneLeavesFirst) {
    HookScene* a = runHookScene("A");
    HookScene* b = HookScene::create("B", &events);
    Scene* runningAtFinish = nullptr;
    // Records which scene counts as running while B's finish hook is called; it has to be B
    // already.
    b->afterFinish = [&](HookScene*) { runningAtFinish = director()->getRunningScene(); };
    // An interval of 0 fires during the next frame's update, so the request is made in the middle
    // of a frame. A must stay until that frame is over. B has to survive the pool draining in
    // between, which takes a reference held by the director.
    a->scheduleOnce(
        [&](float) {
            director()->replaceScene(b);
            events.push_back("requested");
        },
        0.0f, "swap");
    step();
    EXPECT_THAT(events, ElementsAre("requested"));
    EXPECT_EQ(director()->getRunningScene(), a);
    step();
    EXPECT_THAT(events, ElementsAre("requested", "A.exit", "A.cleanup", "A.dtor", "B.enter", "B.finish"));
    EXPECT_EQ(runningAtFinish, b);
}

// B is never entered, so it gets no enter, exit or cleanup hook, just its destructor.
TEST_F(DirectorTest, TheLaterOfTwoRequestsInOneFrameWins) {
    runScene();
    HookScene* b = HookScene::create("B", &events);
    HookScene* c = HookScene::create("C", &events);
    director()->replaceScene(b);
    director()->replaceScene(c);
    step();
    EXPECT_EQ(director()->getRunningScene(), c);
    EXPECT_THAT(events, ElementsAre("C.enter", "C.finish", "B.dtor"));  // B dies with the pool
}

TEST_F(DirectorTest, AReplacementTakesEffectBeforeTheFramesInput) {
    runScene();
    Scene* next = Scene::create();
    Node* target = Node::create();
    next->addChild(target);
    int began = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    // Counts the touch and claims it in one expression, as the count is above zero after the
    // increment.
    listener->onTouchBegan = [&](Touch*, Event*) { return ++began > 0; };
    // The listener is tied to a node of the new scene, so it hears the touch only if the swap
    // comes before the queued input.
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, target);
    director()->replaceScene(next);
    director()->queueTouch(TouchPhase::BEGAN, 1, Vec2(10, 10));
    step();
    EXPECT_EQ(began, 1);
}

TEST_F(DirectorTest, FadeTransitionOrdersItsHooks) {
    runHookScene("A");
    HookScene* b = HookScene::create("B", &events);
    Scene* runningAtFinish = nullptr;
    b->afterFinish = [&](HookScene*) { runningAtFinish = director()->getRunningScene(); };
    auto* fade = TransitionFade::create(2.0f, b);
    director()->replaceScene(fade);
    // From here the fade itself is the running scene with both others alive inside it. B has
    // entered but is not finished, and A has not been told to leave.
    step();
    EXPECT_THAT(events, ElementsAre("B.enter"));
    EXPECT_EQ(director()->getRunningScene(), fade);
    step(59);  // 1.0 s in: fully black
    EXPECT_EQ(fade->getOverlayOpacity(), 255);
    step(60);  // 2.0 s: the fade ends; the swap is at the next frame start
    EXPECT_THAT(events, ElementsAre("B.enter"));
    step();
    // A leaves and is freed completely before B hears that the transition is finished.
    EXPECT_THAT(events, ElementsAre("B.enter", "A.exit", "A.cleanup", "A.dtor", "B.finish"));
    EXPECT_EQ(runningAtFinish, b);
    EXPECT_EQ(director()->getRunningScene(), b);
}

TEST_F(DirectorTest, TouchesAreNotDispatchedDuringAFade) {
    runScene();
    Scene* b = Scene::create();
    int began = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) { return ++began > 0; };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -127);
    director()->replaceScene(TransitionFade::create(0.5f, b));
    step();
    // Dispatched directly, not through the queue, so the silence is due to the fade and not to a
    // touch waiting for the next frame.
    director()->dispatchTouchNow(TouchPhase::BEGAN, 1, Vec2(1, 1));
    director()->dispatchTouchNow(TouchPhase::ENDED, 1, Vec2(1, 1));
    EXPECT_EQ(began, 0);
    // The fade of 0.5 s takes 30 frames and the swap one more; 33 have run by now, so touches get
    // through again.
    step(32);
    director()->dispatchTouchNow(TouchPhase::BEGAN, 2, Vec2(1, 1));
    EXPECT_EQ(began, 1);
}

TEST_F(DirectorTest, AnotherReplacementDuringAFadeEndsBothScenes) {
    runHookScene("A");
    director()->replaceScene(TransitionFade::create(2.0f, HookScene::create("B", &events)));
    step(10);
    // The fade is cut off after 10 of its 120 frames. Both scenes inside it end, the old one
    // first, and B gets exit and cleanup without ever having had its finish hook.
    director()->replaceScene(HookScene::create("C", &events));
    step();
    EXPECT_THAT(events, ElementsAre("B.enter", "A.exit", "A.cleanup", "A.dtor", "B.exit", "B.cleanup", "B.dtor",
                                    "C.enter", "C.finish"));
}

// The frame's size in pixels, the policy the rule should pick and the design size that should come
// out.
struct PolicyCase {
    float frameW, frameH;
    ResolutionPolicy policy;
    Size win;
};

TEST_F(DirectorTest, DesignResolutionPolicies) {
    // The start-up's rule: show the whole design area above a ratio of 0.74, else keep the width.
    auto policyFor = [](float w, float h) {
        const float ratio = w / h;
        // The comparison is made in double, and the border case depends on it: 740 / 1000 as a
        // float is slightly above 0.74, so it picks SHOW_ALL. Compared with a float constant the
        // two would be equal and the other policy would win.
        return static_cast<double>(ratio) > 0.74 ? ResolutionPolicy::SHOW_ALL : ResolutionPolicy::FIXED_WIDTH;
    };
    const PolicyCase cases[] = {
        {768, 1024, ResolutionPolicy::SHOW_ALL, Size(640, 1136)},
        {740, 1000, ResolutionPolicy::SHOW_ALL, Size(640, 1136)},
        {720, 1280, ResolutionPolicy::FIXED_WIDTH, Size(640, 1138)},  // 1137.8 rounded up
        {640, 1136, ResolutionPolicy::FIXED_WIDTH, Size(640, 1136)},
        {600, 1000, ResolutionPolicy::FIXED_WIDTH, Size(640, 1067)},
    };
    for (const PolicyCase& c : cases) {
        SCOPED_TRACE(toString(Size(c.frameW, c.frameH)));
        GLView* view = GLView::createWithRect("My Game", Rect(0, 0, c.frameW, c.frameH));
        director()->setOpenGLView(view);
        EXPECT_EQ(view->getFrameSize(), Size(c.frameW, c.frameH));
        const ResolutionPolicy policy = policyFor(c.frameW, c.frameH);
        EXPECT_EQ(policy, c.policy);
        view->setDesignResolutionSize(640, 1136, policy);
        EXPECT_EQ(director()->getWinSize(), c.win);
        EXPECT_EQ(director()->getVisibleSize(), c.win);
        EXPECT_EQ(director()->getVisibleOrigin(), Vec2::ZERO);
        EXPECT_FLOAT_EQ(640.0f / director()->getWinSize().width, 1.0f);
    }
}

TEST_F(DirectorTest, FramePointsMapIntoTheLetterboxedDesignArea) {
    GLView* view = GLView::createWithRect("My Game", Rect(0, 0, 768, 1024));
    view->setDesignResolutionSize(640, 1136, ResolutionPolicy::SHOW_ALL);
    // The height is the tighter side: 1024 / 1136 is about 0.901, so the design is about 577 wide
    // in the frame and leaves a bar of about 95.5 on either side.
    const float scale = 1024.0f / 1136.0f;
    const float left = (768.0f - 640.0f * scale) / 2.0f;
    const Vec2 topLeft = view->frameToDesign(Vec2(left, 0));
    EXPECT_NEAR(topLeft.x, 0.0f, 1e-3f);
    // The frame counts y from the top and the design from the bottom, so the frame's top edge is
    // design y 1136.
    EXPECT_NEAR(topLeft.y, 1136.0f, 1e-3f);
    const Vec2 centre = view->frameToDesign(Vec2(384, 512));
    EXPECT_NEAR(centre.x, 320.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 568.0f, 1e-3f);
    // Starts close to the left bar's edge and goes there and back, so scale, bar and flipped y all
    // have to cancel out.
    const Vec2 round = view->designToFrame(view->frameToDesign(Vec2(100, 200)));
    EXPECT_NEAR(round.x, 100.0f, 1e-3f);
    EXPECT_NEAR(round.y, 200.0f, 1e-3f);
}

TEST_F(DirectorTest, StoppedLoopRunsOnlyTheQueueAndTheRestartCarriesNoGap) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    director()->stopAnimation();
    int queued = 0;
    std::thread worker([&] { MainThreadQueue::post([&] { ++queued; }); });
    // Joining first makes sure the task is queued before the loop runs once below.
    worker.join();
    // While stopped, the loop still runs queued tasks but no schedules or actions.
    director()->mainLoop(5.0f);  // a long stay in the background
    EXPECT_EQ(queued, 1);
    EXPECT_EQ(ticks, 0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0.0f);
    director()->startAnimation();
    // If the 5 seconds counted, the one-second move would jump straight to x = 60. After this
    // frame of zero, 30 normal frames bring it to 30.
    director()->mainLoop(5.0f);  // the first frame after the restart has no delta
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0.0f);
    step(30);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
}

TEST_F(DirectorTest, PauseStopsUpdatesAndResumeStartsWithoutAGap) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    director()->pause();
    director()->mainLoop(3.0f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0.0f);
    director()->resume();
    // As after a restart, the first frame carries no delta, or the move would already be over. The
    // 6 frames after it are 0.1 s and move the node by 6.
    director()->mainLoop(3.0f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0.0f);
    step(6);
    EXPECT_NEAR(node->getPositionX(), 6.0f, 1e-3f);
}

TEST_F(DirectorTest, ThePoolDrainsAtTheEndOfEachFrame) {
    runScene();
    // Weak references do not keep their nodes alive. The pool is all that holds the first node,
    // while the second also has its parent.
    WeakRef<Node> loose(Node::create());
    Node* kept = Node::create();
    director()->getRunningScene()->addChild(kept);
    WeakRef<Node> attached(kept);
    step();
    EXPECT_TRUE(loose.expired());
    EXPECT_FALSE(attached.expired());
}

TEST_F(DirectorTest, ResetEndsAndFreesTheSceneTree) {
    HookScene* scene = HookScene::create("A", &events);
    scene->addChild(HookNode::create("child", &events));
    director()->runWithScene(scene);
    step();
    events.clear();
    // Takes effect at once, without a frame. The whole tree exits first, then is cleaned up, then
    // destroyed, parent before child in all three rounds.
    Director::reset();
    EXPECT_THAT(events, ElementsAre("A.exit", "child.exit", "A.cleanup", "child.cleanup", "A.dtor", "child.dtor"));
    EXPECT_EQ(director()->getRunningScene(), nullptr);
}

TEST_F(DirectorTest, QueuedWindowTouchesArriveInDesignCoordinates) {
    GLView* view = GLView::createWithRect("My Game", Rect(0, 0, 320, 568));
    view->setDesignResolutionSize(640, 1136, ResolutionPolicy::SHOW_ALL);
    director()->setOpenGLView(view);
    runScene();
    Vec2 where;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* t, Event*) {
        where = t->getLocation();
        return true;
    };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    // The window is half the design size, so x = 10 becomes 20, and y = 568, counted from the top,
    // becomes 0. The touch is queued and reaches the listener in the step below.
    view->handleTouchBegan(0, 10, 568);  // bottom-left corner of the window
    step();
    EXPECT_NEAR(where.x, 20.0f, 1e-3f);
    EXPECT_NEAR(where.y, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace engine::testing
