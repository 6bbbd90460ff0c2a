/*
 * Checks actions by running them on nodes of a live scene and stepping the director in fixed
 * frames of 1/60 s, so every duration turns into an exact number of steps. The fixture starts a
 * scene, tests add nodes to it, run actions, step, and then read the node, a captured variable or
 * the log. Timing, values, stopping, callback targets and refused input come first; a second
 * fixture adds sprite frames for the animation tests. Objects that nothing attaches or holds are
 * freed while stepping, and some tests rely on that.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

#include "engine/EngineTestFixture.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace engine::testing {
namespace {
using ::testing::ElementsAre;

// The scene is already running and one frame has passed when a test body starts, so a test must
// count frames from its own start and not from zero.
class ActionsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runScene();
    }
    Node* addNode() {
        Node* n = Node::create();
        scene_->addChild(n);
        return n;
    }
    // The frame being stepped, when read inside a callback: the director's total does not yet
    // include it, hence the 1. Between steps, frame() - 1 is the number of finished frames, which
    // the tests take as their start.
    uint64_t frame() const { return Director::getInstance()->getTotalFrames() + 1; }
    Scene* scene_ = nullptr;
};

// The frame (counted from the run) in which a trailing call fires.
struct CallTimingCase {
    // The body is a factory, so each case builds its action just before running it. wantFrame is
    // the duration times 60, rounded up to a whole frame, and at least 1.
    const char* name;
    std::function<FiniteTimeAction*()> body;
    uint64_t wantFrame;
};

TEST_F(ActionsTest, ATrailingCallFiresAtTheSummedDuration) {
    // Worked numbers: 0.2 s is 12 frames and 0.3 + 0.5 s is 48. The level-up road lasts 1.5 + 0.5
    // + 2.56 = 4.56 s, or 273.6 frames, so its call fires in frame 274. A spawn lasts as long as
    // its longest member, an instant action adds no frame, and a zero-length delay still needs the
    // first frame.
    const CallTimingCase cases[] = {
        {"fade 0.2", [] { return FadeTo::create(0.2f, 255); }, 12},
        {"spawn of scale and fade 0.2",
         [] { return Spawn::create(ScaleTo::create(0.2f, 1.0f), FadeTo::create(0.2f, 255)); }, 12},
        {"delay 0.3 + delay 0.5", [] { return Sequence::create(DelayTime::create(0.3f), DelayTime::create(0.5f)); },
         48},
        {"level-up road 4.56 s",
         [] {
             return Spawn::create(
                 Sequence::create(Spawn::create(MoveTo::create(1.5f, Vec2(320, 568)), TintTo::create(1.5f, 0, 0, 0)),
                                  TintTo::create(0.5f, 255, 255, 255), DelayTime::create(2.56f)));
         },
         274},
        {"repeat 3 × 0.1", [] { return Repeat::create(DelayTime::create(0.1f), 3); }, 18},
        {"an instant first", [] { return Sequence::create(Show::create(), DelayTime::create(0.05f)); }, 3},
        {"zero-length delay", [] { return DelayTime::create(0.0f); }, 1},
    };
    for (const CallTimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        node->setScale(0.9f);
        node->setOpacity(0);
        // Taken before the action runs, so a call made in the very next step gives firedAt = 1.
        const uint64_t start = frame() - 1;
        uint64_t firedAt = 0;
        node->runAction(Sequence::create(c.body(), CallFunc::create([&] { firedAt = frame() - start; })));
        // Must exceed the longest case, 274 frames. A call that never fires leaves firedAt at 0,
        // which no case expects.
        step(300);
        EXPECT_EQ(firedAt, c.wantFrame);
        node->removeFromParent();
    }
}

// One action, the number of frames to step, and the single number to read from the node
// afterwards.
struct ValueCase {
    const char* name;
    std::function<Action*()> make;
    int frames;
    std::function<float(Node*)> read;
    float want;
};

TEST_F(ActionsTest, IntervalActionsReachTheirValuesOnTime) {
    // Most cases sample half way or at the end. The jump is read after 7 of 30 frames, when the
    // first of its two hops is 14/30 done and just under its 10-unit top. EaseIn with rate 2
    // squares the progress, so half the time gives 0.25 × 100 = 25. JumpTo reads x + y to check
    // both coordinates with one number, 90 + 30.
    const ValueCase cases[] = {
        {"MoveTo half way", [] { return MoveTo::create(0.5f, Vec2(60, 0)); }, 15,
         [](Node* n) { return n->getPositionX(); }, 30.0f},
        {"MoveTo end", [] { return MoveTo::create(0.5f, Vec2(60, 0)); }, 30, [](Node* n) { return n->getPositionX(); },
         60.0f},
        {"MoveBy up 15 in 0.5", [] { return MoveBy::create(0.5f, Vec2(0, 15)); }, 30,
         [](Node* n) { return n->getPositionY(); }, 15.0f},
        {"JumpBy top of the first hop", [] { return JumpBy::create(0.5f, Vec2::ZERO, 10.0f, 2); }, 7,
         [](Node* n) { return n->getPositionY(); }, 10.0f * 4.0f * (0.56f * (1.0f - 0.56f))},
        {"JumpBy lands", [] { return JumpBy::create(0.5f, Vec2::ZERO, 10.0f, 2); }, 30,
         [](Node* n) { return n->getPositionY(); }, 0.0f},
        {"JumpTo lands on the target", [] { return JumpTo::create(1.5f, Vec2(90, 30), 20.0f, 3); }, 90,
         [](Node* n) { return n->getPositionX() + n->getPositionY(); }, 120.0f},
        {"ScaleTo from 0.9", [] { return ScaleTo::create(0.2f, 1.0f); }, 6, [](Node* n) { return n->getScaleX(); },
         0.95f},
        {"FadeTo from 0", [] { return FadeTo::create(0.2f, 255); }, 6,
         [](Node* n) { return static_cast<float>(n->getOpacity()); }, 128.0f},
        {"FadeOut", [] { return FadeOut::create(0.5f); }, 30,
         [](Node* n) { return static_cast<float>(n->getOpacity()); }, 0.0f},
        {"TintTo black", [] { return TintTo::create(1.5f, 0, 0, 0); }, 45,
         [](Node* n) { return static_cast<float>(n->getColor().r); }, 128.0f},
        {"RotateTo -90 the short way", [] { return RotateTo::create(0.5f, 270.0f); }, 30,
         [](Node* n) { return n->getRotation(); }, -90.0f},
        {"RotateBy", [] { return RotateBy::create(1.0f, 180.0f); }, 30, [](Node* n) { return n->getRotation(); },
         90.0f},
        {"EaseIn slows the start", [] { return EaseIn::create(MoveTo::create(1.0f, Vec2(100, 0)), 2.0f); }, 30,
         [](Node* n) { return n->getPositionX(); }, 25.0f},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        node->setScale(0.9f);
        node->setOpacity(0);
        // The other cases start at opacity 0, where a fade-out would pass without doing anything.
        if (std::string(c.name) == "FadeOut") node->setOpacity(255);
        node->runAction(c.make());
        step(c.frames);
        // The tolerance is smaller than one step of an opacity or colour value: half of 255 is
        // 127.5 and has to read as 128, while 127 would fail.
        EXPECT_NEAR(c.read(node), c.want, 0.6f);
        node->removeFromParent();
    }
}

TEST_F(ActionsTest, AnActionStartedInsideACallbackCountsFromTheNextFrame) {
    Node* node = addNode();
    uint64_t endedAt = 0;
    const uint64_t start = frame() - 1;
    // The outer delay ends in frame 6, where the callback starts the inner sequence. Its 6 frames
    // count from frame 7, so it ends in frame 12; had it also been stepped in the callback's own
    // frame, it would end in 11.
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                         node->runAction(
                                             Sequence::create(DelayTime::create(0.1f),
                                                              CallFunc::create([&] { endedAt = frame() - start; })));
                                     })));
    step(20);
    EXPECT_EQ(endedAt, 12u);
}

TEST_F(ActionsTest, SeveralActionsRunOnOneNodeAndAddUp) {
    Node* node = addNode();
    node->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    node->runAction(MoveBy::create(0.5f, Vec2(0, 60)));
    node->runAction(FadeTo::create(0.5f, 0));
    // Actions count as running as soon as they are added, before any frame, and leave the count
    // once they finish.
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    step(30);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 60.0f, 1e-3f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, TheLaterOfTwoMovesToWinsAndEndsAtItsTarget) {
    Node* node = addNode();
    node->setPosition(320, 100);
    node->runAction(Sequence::create(MoveTo::create(0.3f, Vec2(352, 100)), MoveTo::create(0.2f, Vec2(320, 100))));
    // After 10 of the first move's 18 frames the node is near x = 338, so the second sequence
    // starts from the middle of the walk.
    step(10);
    node->runAction(Sequence::create(MoveTo::create(0.3f, Vec2(352, 100)), MoveTo::create(0.2f, Vec2(320, 100))));
    // The first sequence ends 20 frames into this step and the second 10 frames later. The last to
    // finish has to land on 320 whatever its starting point was.
    step(60);
    EXPECT_NEAR(node->getPositionX(), 320.0f, 1e-3f);
}

TEST_F(ActionsTest, TagsFindAndStopActions) {
    Node* node = addNode();
    // runAction returns the action, so the tag can be set while it is already running. Tag 0 works
    // like any other tag.
    Action* walk = node->runAction(MoveBy::create(3.0f, Vec2(100, 0)));
    walk->setTag(0);
    Action* run = node->runAction(MoveBy::create(3.0f, Vec2(0, 100)));
    run->setTag(1);
    EXPECT_EQ(node->getActionByTag(1), run);
    node->stopActionByTag(0);
    EXPECT_EQ(node->getActionByTag(0), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // Both moves are stopped before a single frame has run, so the later steps must leave y at
    // exactly 0.
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    step(10);
    EXPECT_FLOAT_EQ(node->getPositionY(), 0.0f);
}

TEST_F(ActionsTest, StoppingASequenceCancelsItsPendingCall) {
    Node* node = addNode();
    bool hidden = false;
    node->runAction(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { hidden = true; })));
    // 10 frames is short of the 15 that the delay takes, so the call is still pending when the
    // actions are stopped.
    step(10);
    node->stopAllActions();
    step(30);
    EXPECT_FALSE(hidden);
}

TEST_F(ActionsTest, ShowHideAndPlace) {
    Node* node = addNode();
    node->runAction(
        Sequence::create(Hide::create(), DelayTime::create(0.1f), Show::create(), Place::create(Vec2(5, 6))));
    // The first frame runs Hide and begins the delay. The delay takes 6 frames in all, so 7 frames
    // are enough for Show and Place, which need none of their own.
    step();
    EXPECT_FALSE(node->isVisible());
    step(6);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(5, 6));
}

TEST_F(ActionsTest, CallFuncSelectorsReachTheirTargets) {
    struct Target : Node {
        int plain = 0;
        Node* with = nullptr;
        void onPlain() { ++plain; }
        void onNode(Node* n) { with = n; }
    };
    auto* target = createAutoreleased<Target>();
    ASSERT_NE(target, nullptr);
    // Attaching the target keeps it alive; an autoreleased node without a parent would be freed,
    // and its calls skipped.
    scene_->addChild(target);
    Node* node = addNode();
    node->runAction(
        Sequence::create(CallFunc::create(target, &Target::onPlain), CallFuncN::create(target, &Target::onNode)));
    step();
    EXPECT_EQ(target->plain, 1);
    // CallFuncN passes the node that runs the action, not the target whose method is called.
    EXPECT_EQ(target->with, node);
}

TEST_F(ActionsTest, ACallWhoseTargetWasFreedIsSkipped) {
    struct Target : Node {
        void onPlain() { ADD_FAILURE() << "called on a freed target"; }
    };
    Node* node = addNode();
    auto* target = createAutoreleased<Target>();
    // The delay gives the target time to be freed before the call is due in frame 6. The action
    // does not keep its target alive, so it has to notice the loss and log it.
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create(target, &Target::onPlain)));
    step(10);  // the target was never attached and died with the pool
    EXPECT_TRUE(Log::capturedContains("target is gone"));
}

TEST_F(ActionsTest, ACallNWhoseTargetWasFreedIsSkippedAndClonesCallTheSameTarget) {
    struct Target : Node {
        std::vector<Node*> calls;
        void onNode(Node* n) { calls.push_back(n); }
    };
    auto* kept = createAutoreleased<Target>();
    scene_->addChild(kept);
    CallFuncN* call = CallFuncN::create(kept, &Target::onNode);
    Node* first = addNode();
    Node* second = addNode();
    first->runAction(call);
    // The second node runs a clone, because an action object belongs to the one node it runs on.
    // The clone must keep the target, so one step gives two calls on it, each with its own node.
    second->runAction(call->clone());
    step();
    EXPECT_THAT(kept->calls, ElementsAre(first, second));

    auto* gone = createAutoreleased<Target>();
    addNode()->runAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create(gone, &Target::onNode)));
    step(10);  // never attached, so freed with the pool
    EXPECT_TRUE(Log::capturedContains("CallFuncN: the callback's target is gone; call skipped"));
}

TEST_F(ActionsTest, AJumpAndAMoveAtOnceAddUp) {
    Node* node = addNode();
    node->setPosition(10, 20);
    node->runAction(JumpBy::create(0.5f, Vec2(40, 0), 15.0f, 2));
    node->runAction(MoveBy::create(0.5f, Vec2(0, 30)));
    // The hops add height only in between; at the end the jump has given (40, 0) and the move (0,
    // 30), which takes (10, 20) to (50, 50).
    step(30);
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 50.0f, 1e-3f);
}

TEST_F(ActionsTest, SequencesAndSpawnsRefuseEmptyListsAndNullsWithALine) {
    struct Case {
        const char* line;
        std::function<Action*()> make;
    };
    // The null stands last in the sequence and first in the spawn, so a check of only one end of
    // the list would not pass both.
    const Case cases[] = {
        {"Sequence::create: no actions", [] { return Sequence::create(std::vector<FiniteTimeAction*>{}); }},
        {"Sequence::create: null action",
         [] {
             return Sequence::create(std::vector<FiniteTimeAction*>{DelayTime::create(1.0f), nullptr});
         }},
        {"Spawn::create: no actions", [] { return Spawn::create(std::vector<FiniteTimeAction*>{}); }},
        {"Spawn::create: null action",
         [] {
             return Spawn::create(std::vector<FiniteTimeAction*>{nullptr, DelayTime::create(1.0f)});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Without this, a line logged by an earlier case could satisfy a later one.
        Log::clearCaptured();
        EXPECT_EQ(c.make(), nullptr);
        EXPECT_TRUE(Log::capturedContains(c.line));
    }
}

// Adds three frames cut side by side from one 96 × 32 texture, at x = 0, 32 and 64. Their indexes
// in frames_ are the numbers the tests expect to see.
class AnimateTest : public ActionsTest {
protected:
    void SetUp() override {
        ActionsTest::SetUp();
        texture_ = Texture2D::createWithSize("walk.png", 96, 32);
        for (int i = 0; i < 3; ++i)
            frames_.emplace_back(
                SpriteFrame::createWithTexture(texture_.get(), Rect(32.0f * static_cast<float>(i), 0, 32, 32)));
    }
    // Compares by identity, not by content, and gives -1 when the sprite shows none of the frames.
    int shown(Sprite* s) const {
        for (std::size_t i = 0; i < frames_.size(); ++i)
            if (s->getSpriteFrame() == frames_[i].get()) return static_cast<int>(i);
        return -1;
    }
    RefPtr<Texture2D> texture_;
    std::vector<RefPtr<SpriteFrame>> frames_;
};

TEST_F(AnimateTest, FramesChangeAtTheirDelaysOverTheLoops) {
    Sprite* sprite = Sprite::create();
    scene_->addChild(sprite);
    // Two frames of 0.3 s played 5 times make 3 s, which is the 180 steps run below.
    Animation* walk = Animation::createWithSpriteFrames({frames_[1].get(), frames_[2].get()}, 0.3f, 5);
    auto* animate = Animate::create(walk);
    EXPECT_FLOAT_EQ(animate->getDuration(), 3.0f);
    sprite->runAction(animate);
    std::vector<int> seen;
    for (int f = 0; f < 180; ++f) {
        step();
        // Notes only changes, so each entry is one switch of frame. A frame skipped, or a jump
        // back to another frame at the end, would alter the list.
        if (seen.empty() || seen.back() != shown(sprite)) seen.push_back(shown(sprite));
    }
    EXPECT_THAT(seen, ElementsAre(1, 2, 1, 2, 1, 2, 1, 2, 1, 2));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, RepeatForeverCyclesWithoutEnd) {
    Sprite* sprite = Sprite::create();
    scene_->addChild(sprite);
    Animation* item = Animation::createWithSpriteFrames({frames_[0].get(), frames_[1].get(), frames_[2].get()}, 0.3f);
    sprite->runAction(RepeatForever::create(Animate::create(item)));
    std::vector<int> at;
    // Each number is a count of steps since the action started; the + 1 below makes up for the
    // frame already spent in SetUp. A frame lasts 18 steps and a cycle 54, so step 18 already
    // shows frame 1, step 54 is back at frame 0, and step 620 is 26 into its cycle, in frame 1
    // again.
    for (int f : {1, 18, 36, 54, 72, 620}) {
        step(f - static_cast<int>(director()->getTotalFrames()) + 1);
        at.push_back(shown(sprite));
    }
    EXPECT_THAT(at, ElementsAre(0, 1, 2, 0, 1, 1));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
}

// An animation changed while it plays: the new frames and loops count from the next step on
// (sampled mid-frame, a second apart: 60 steps).
TEST_F(AnimateTest, FollowsAnAnimationChangedWhileItPlays) {
    struct Case {
        const char* name;
        std::function<void(Animation*, SpriteFrame*)> change;
        std::vector<int> sampleSteps;
        std::vector<int> shown;
    };
    // The action keeps the length it was created with, 2 × 0.5 s or 60 steps, and the change only
    // divides it anew. Three frames get 20 steps each, and two loops of two frames get 15 each;
    // the samples lie near the middle of these parts, away from the switches.
    const std::vector<Case> cases = {
        {"a frame added: thirds", [](Animation* a, SpriteFrame* f) { a->addSpriteFrame(f); }, {10, 30, 50}, {0, 1, 2}},
        {"a second loop: quarters", [](Animation* a, SpriteFrame*) { a->setLoops(2); }, {7, 22, 37, 52}, {0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = Sprite::create();
        scene_->addChild(sprite);
        Animation* anim = Animation::createWithSpriteFrames({frames_[0].get(), frames_[1].get()}, 0.5f);
        sprite->runAction(Animate::create(anim));
        std::vector<int> seen;
        for (int f = 1; f <= c.sampleSteps.back(); ++f) {
            // The change comes before the third step, while the first frame is still showing, so
            // all samples fall after it.
            if (f == 3) c.change(anim, frames_[2].get());
            step();
            if (std::find(c.sampleSteps.begin(), c.sampleSteps.end(), f) != c.sampleSteps.end())
                seen.push_back(shown(sprite));
        }
        EXPECT_EQ(seen, c.shown);
        sprite->removeFromParent();
    }
}

TEST_F(AnimateTest, KeepsItsFramesWhenNothingElseHoldsThem) {
    Sprite* sprite = Sprite::create();
    scene_->addChild(sprite);
    // A weak reference observes the frame without keeping it alive.
    WeakRef<SpriteFrame> weak(frames_[2].get());
    Animation* anim = Animation::createWithSpriteFrames({frames_[1].get(), frames_[2].get()}, 0.1f, 3);
    sprite->runAction(Animate::create(anim));
    // Drops the fixture's own references, so the frame can survive only through the running action
    // and what it holds.
    frames_.clear();
    texture_.reset();
    // Each frame lasts 6 steps, so after 9 the second one, the watched frame, is showing, and the
    // 36-step action is still running.
    step(9);
    EXPECT_FALSE(weak.expired());
    EXPECT_EQ(sprite->getContentSize(), Size(32, 32));
}

}  // namespace
}  // namespace engine::testing
