// Timelines of a layout: auto-play, key frames and eases, completion by name, chaining,
// callback and sound key frames, and running by name.
#include <cmath>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/layout/LayoutTestFixture.h"
#include "engine/layout/TimelineManager.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine::testing {
namespace {

using nlohmann::json;

// Layouts are written as JSON, read through the layout fixture and stepped frame by frame, to see
// what a timeline has done by a given moment. stagedProbe makes the probe the manager's delegate
// before staging it, so completions land in the probe's list even for a timeline that plays at
// once. Tests then move time on with seconds and compare node properties, the probe's records or
// the captured log. Checks around an event sit at least 0.1 s to either side of it, so a frame of
// rounding does not change the outcome.
class TimelineTest : public LayoutTest {
protected:
    // A probe root with one child (tag 1) animated by the given tracks, staged and delegated.
    LayoutProbe* stagedProbe(const json& tracks, const json& timelines, const json& autoPlay = nullptr,
                             const json& childProperties = json::object()) {
        json child = {{"kind", "Sprite"}, {"properties", childProperties}, {"timelines", tracks}};
        // Set after childProperties is copied in, so the tag is 1 even if those properties bring
        // their own; the tests find the child by it.
        child["properties"]["tag"] = 1;
        LayoutProbe* probe = readProbe(document(probeRoot(child), timelines, autoPlay));
        // ASSERT macros need a function that returns void, so the failure goes back as null and
        // the caller's ASSERT_NE ends the test.
        if (!probe) return nullptr;
        manager = reader->getAnimationManager();
        // The delegate must be in place before stage, which is what sets an auto-played timeline
        // going.
        manager->setDelegate(probe);
        stage(probe);
        return probe;
    }
    // Steps whole seconds of 60 frames.
    void seconds(float s) { step(static_cast<int>(std::lround(s * 60.0f))); }

    // Shares ownership of the last manager read. A test about lifetimes has to reset it, or the
    // manager outlives the tree because of the test itself.
    RefPtr<TimelineManager> manager;
};

// json::array fixes the outer level as a list, here of one object, so the nested braces cannot be
// taken for something else.
const json kOneSecond = json::array({{{"name", "Default Timeline"}, {"duration", 1.0}}});

TEST_F(TimelineTest, AnAutoPlayedTimelineRunsOnStageAndCompletesByName) {
    json tracks = {{"Default Timeline", {{"opacity", {{{"time", 0}, {"value", 0}}, {{"time", 1}, {"value", 255}}}}}}};
    LayoutProbe* probe = stagedProbe(tracks, kOneSecond, "Default Timeline");
    ASSERT_NE(probe, nullptr);
    Node* sprite = probe->getChildByTag(1);
    EXPECT_EQ(manager->getAutoPlaySequenceName(), "Default Timeline");
    EXPECT_EQ(manager->getRunningSequenceName(), "Default Timeline");
    EXPECT_EQ(sprite->getOpacity(), 0);  // the values at time 0 are set when it starts

    // Half a second is 30 frames, where 0 to 255 gives 127.5. One frame is worth 4.25, so the
    // tolerance of 3 also catches a value that lags or leads by a frame.
    seconds(0.5f);
    EXPECT_NEAR(sprite->getOpacity(), 128, 3);
    EXPECT_TRUE(probe->completed.empty());

    // 1.1 s have now passed, beyond the duration of 1. The last key frame's value must be hit
    // exactly, with no tolerance.
    seconds(0.6f);
    EXPECT_EQ(sprite->getOpacity(), 255);
    EXPECT_EQ(probe->completed, std::vector<std::string>{"Default Timeline"});
    // Nothing is chained, so no timeline runs after the end; the name moves to the last completed
    // one.
    EXPECT_EQ(manager->getRunningSequenceName(), "");
    EXPECT_EQ(manager->getLastCompletedSequenceName(), "Default Timeline");
    // A further whole duration passes, enough for a second completion if the timeline restarted by
    // itself.
    seconds(1.0f);
    EXPECT_EQ(probe->completed.size(), 1u);
}

// Reads the root directly instead of through stagedProbe, which would store the manager in the
// fixture and hide a root that fails to own it.
TEST_F(TimelineTest, TheRootKeepsItsManagerWhenNobodyElseDoes) {
    json tracks = {
        {"Default Timeline", {{"visible", {{{"time", 0}, {"value", true}}, {{"time", 1}, {"value", false}}}}}}};
    json child = {{"kind", "Node"}, {"properties", {{"tag", 1}}}, {"timelines", tracks}};
    Node* root = read(document(probeRoot(child), kOneSecond, "Default Timeline"));
    ASSERT_NE(root, nullptr);
    // The reader gave out the manager, so its reference has to go too. If the manager then died,
    // the child would stay visible past the key frame at 1.
    reader.reset();
    stage(root);
    seconds(1.1f);
    EXPECT_FALSE(root->getChildByTag(1)->isVisible());
}

// Each row animates one property and is checked after 30 of its 60 frames. A linear track is then
// halfway, and a switching track has passed its key frame at 0.4.
TEST_F(TimelineTest, KeyFramesMoveEachPropertyWithTheirEase) {
    struct Case {
        const char* what;
        json keyframes;
        const char* property;
        std::function<void(Node*)> atHalf;
    };
    // Worked values: 100 percent of a parent 640 wide is 640, so half the way is 320. An ease-in
    // of rate 2 squares the progress, 0.5 * 0.5 = 0.25, which puts the rotation at 25 of 100. The
    // instant ease keeps the first scale exactly, hence no tolerance there.
    const Case cases[] = {
        {"linear position",
         {{{"time", 0}, {"value", {0, 0}}}, {{"time", 1}, {"value", {100, 50}}}},
         "position",
         [](Node* n) { EXPECT_TRUE(n->getPosition().fuzzyEquals(Vec2(50, 25), 1.0f)); }},
        {"position as percent of the parent",
         {{{"time", 0}, {"value", {{"x", 0}, {"y", 0}, {"unit", "percent"}}}},
          {{"time", 1}, {"value", {{"x", 100}, {"y", 0}, {"unit", "percent"}}}}},
         "position",
         [](Node* n) { EXPECT_NEAR(n->getPositionX(), 320.0f, 6.0f); }},
        {"instant holds until the next key frame",
         {{{"time", 0}, {"value", 1}, {"ease", "instant"}}, {{"time", 1}, {"value", 3}}},
         "scale",
         [](Node* n) { EXPECT_EQ(n->getScaleX(), 1.0f); }},
        {"ease in is slower at first",
         {{{"time", 0}, {"value", 0}, {"ease", "easeIn"}, {"rate", 2}}, {{"time", 1}, {"value", 100}}},
         "rotation",
         [](Node* n) { EXPECT_NEAR(n->getRotation(), 25.0f, 2.0f); }},
        {"colour",
         {{{"time", 0}, {"value", {0, 0, 0}}}, {{"time", 1}, {"value", {200, 100, 0}}}},
         "color",
         [](Node* n) {
             // Channels are interpolated separately: half of 200 is 100 and half of 100 is 50.
             EXPECT_NEAR(n->getColor().r, 100, 3);
             EXPECT_NEAR(n->getColor().g, 50, 3);
         }},
        {"visibility switches at the key frame",
         {{{"time", 0}, {"value", false}}, {{"time", 0.4}, {"value", true}}},
         "visible",
         [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"sprite frame switches at the key frame",
         {{{"time", 0}, {"value", "Common/loading_seed1.png"}}, {{"time", 0.4}, {"value", "Common/loading_seed2.png"}}},
         "frame",
         [](Node* n) {
             auto* sprite = dynamic_cast<Sprite*>(n);
             // This leaves the lambda alone; the loop goes on to its next line, with the failure
             // recorded.
             ASSERT_NE(sprite, nullptr);
             EXPECT_EQ(sprite->getSpriteFrame(),
                       SpriteFrameCache::getInstance()->findSpriteFrame("Common/loading_seed2.png"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh start per row keeps the previous probe and its running timeline out of this one.
        // The content root is set after it and before the layout is read, since the frame row
        // names picture files.
        restart();
        FileUtils::setContentRoot(RG_TEST_CONTENT);
        // Tracks nest as timeline name, then property, then key frames. The inner pair becomes an
        // object because its first part is a string.
        json tracks = {{"Default Timeline", {{c.property, c.keyframes}}}};
        LayoutProbe* probe = stagedProbe(tracks, kOneSecond, "Default Timeline");
        ASSERT_NE(probe, nullptr);
        seconds(0.5f);
        c.atHalf(probe->getChildByTag(1));
        // The streamed part is evaluated on failure alone, when at least one line has been
        // captured, so front() is not called on an empty log. It prints the first line, which need
        // not be the one that matched.
        EXPECT_FALSE(Log::capturedContains("LayoutReader")) << Log::captured().front();
    }
}

TEST_F(TimelineTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (const char* name : {"linear", "easeIn", "easeOut", "easeInOut", "backIn", "backOut", "backInOut", "bounceIn",
                             "bounceOut", "bounceInOut", "elasticIn", "elasticOut", "elasticInOut"}) {
        SCOPED_TRACE(name);
        const auto kind = TimelineEasing::kindFromName(name);
        ASSERT_TRUE(kind.has_value());
        // Zero as the second value is the hard case for eases that divide by it or use it as a
        // power.
        const TimelineEasing easing{*kind, 0.0f};
        // Both ends are compared exactly, because a track must start and finish on its key frames'
        // own values.
        EXPECT_EQ(easing.apply(0.0f), 0.0f);
        EXPECT_EQ(easing.apply(1.0f), 1.0f);
        // Back and elastic eases leave the range 0 to 1 on the way, so the middle is tested for
        // being a finite number and not for bounds.
        EXPECT_TRUE(std::isfinite(easing.apply(0.37f)));
    }
    // An unknown name gives an empty optional, which lets a caller tell it from linear.
    EXPECT_FALSE(TimelineEasing::kindFromName("wobbly").has_value());
}

TEST_F(TimelineTest, ATimelineChainsToTheNextAndTheDelegateHearsEach) {
    // There are no tracks at all: a timeline runs for its duration and completes even when it
    // animates nothing. The second one chains to itself and so repeats.
    json timelines = json::array({{{"name", "in"}, {"duration", 0.5}, {"chainedTo", "loop"}},
                                  {{"name", "loop"}, {"duration", 0.5}, {"chainedTo", "loop"}}});
    LayoutProbe* probe = stagedProbe(json::object(), timelines, "in");
    ASSERT_NE(probe, nullptr);
    // Completions fall at 0.5, 1.0 and 1.5 s; at 1.6 s the third run of "loop" is under way.
    seconds(1.6f);
    EXPECT_EQ(probe->completed, (std::vector<std::string>{"in", "loop", "loop"}));
    EXPECT_EQ(manager->getRunningSequenceName(), "loop");
}

TEST_F(TimelineTest, ADelegateThatStartsAnotherTimelineWinsOverTheChain) {
    json timelines = json::array({{{"name", "a"}, {"duration", 0.2}, {"chainedTo", "b"}},
                                  {{"name", "b"}, {"duration", 0.2}},
                                  {{"name", "c"}, {"duration", 0.2}}});
    LayoutProbe* probe = stagedProbe(json::object(), timelines, "a");
    ASSERT_NE(probe, nullptr);
    // This runs inside the completion of "a", before the chain to "b" is followed. The test on the
    // name matters: without it "c" would start itself again whenever it completed.
    probe->onCompleted = [this](const std::string& name) {
        if (name == "a") manager->runAnimationsForSequenceNamed("c");
    };
    // "a" ended at 0.2 s, so a chain that won would show "b" as running here.
    seconds(0.3f);
    EXPECT_EQ(manager->getRunningSequenceName(), "c");
    seconds(0.3f);
    EXPECT_EQ(probe->completed, (std::vector<std::string>{"a", "c"}));
}

TEST_F(TimelineTest, CallbackKeyFramesReachTheResolvedHandlerWithTheRoot) {
    json timelines = json::array(
        {{{"name", "open"},
          {"duration", 1.0},
          {"callbacks", {{{"time", 0.5}, {"selector", "onMoveEnd"}}, {{"time", 0.8}, {"selector", "onUnknown"}}}}}});
    LayoutProbe* probe = stagedProbe(json::object(), timelines);
    ASSERT_NE(probe, nullptr);
    // Handlers are resolved while the layout is read, so the complaint is there before the
    // timeline has run.
    EXPECT_TRUE(Log::capturedContains("handler \"onUnknown\" resolved to nothing"));
    EXPECT_EQ(manager->getRunningSequenceName(), "");  // nothing auto-plays

    manager->runAnimationsForSequenceNamed("open");
    seconds(0.4f);
    EXPECT_TRUE(probe->calls.empty());
    seconds(0.2f);
    EXPECT_EQ(probe->calls, std::vector<std::string>{"onMoveEnd:root"});
    // 1.1 s in all, past the unresolved key frame at 0.8 and the end. The first callback is not
    // repeated, and the unresolved one does not stop the completion.
    seconds(0.5f);
    EXPECT_EQ(probe->calls.size(), 1u);
    EXPECT_EQ(probe->completed, std::vector<std::string>{"open"});
}

TEST_F(TimelineTest, ACallbackThatRemovesTheRootEndsTheTimelineSafely) {
    json timelines = json::array(
        {{{"name", "close"}, {"duration", 1.0}, {"callbacks", {{{"time", 0.2}, {"selector", "onMoveEnd"}}}}}});
    LayoutProbe* probe = stagedProbe(json::object(), timelines, "close");
    ASSERT_NE(probe, nullptr);
    // The hook captures a plain pointer. An owning one would make the probe hold itself, and it
    // would never be freed.
    probe->onMoveEndHook = [probe] { probe->removeFromParent(); };
    WeakRef<LayoutProbe> weak(probe);
    // With the test's own references gone, removal from the tree frees the root while its timeline
    // is still in the middle of a step.
    manager.reset();
    reader.reset();
    // Goes past the callback at 0.2 s and also past the end at 1.0 s, where a timeline still
    // running would try to complete.
    seconds(1.5f);
    EXPECT_EQ(weak.get(), nullptr);
}

TEST_F(TimelineTest, SoundKeyFramesPlayThroughTheAudioEngine) {
    // The recorder replaces the audio output before any key frame can fire, so plays are logged as
    // calls with their parameters.
    RecordingAudioBackend* audio = RecordingAudioBackend::install();
    json timelines = json::array({{{"name", "Default Timeline"},
                                   {"duration", 1.0},
                                   {"sounds", {{{"time", 0.5}, {"file", "Sounds/button00.mp3"}, {"gain", 0.5}}}}}});
    ASSERT_NE(stagedProbe(json::object(), timelines, "Default Timeline"), nullptr);
    seconds(0.4f);
    EXPECT_TRUE(audio->callsOf(AudioOp::PlayEffect).empty());
    seconds(0.2f);
    const auto plays = audio->callsOf(AudioOp::PlayEffect);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].path, "Sounds/button00.mp3");
    // 0.5 has an exact binary form, so the gain survives the way from JSON to float and can be
    // compared without tolerance.
    EXPECT_EQ(plays[0].params.gain, 0.5f);
}

TEST_F(TimelineTest, RunningByNameReplacesTheRunningTimeline) {
    json timelines = json::array({{{"name", "a"}, {"duration", 1.0}}, {{"name", "b"}, {"duration", 0.5}}});
    LayoutProbe* probe = stagedProbe(json::object(), timelines, "a");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(manager->getSequenceNames(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(manager->getSequenceDuration("b"), 0.5f);
    seconds(0.5f);
    // "a" is halfway. Both would end 0.5 s from now, so a list holding just "b" after 0.6 s proves
    // that "a" was dropped without being reported as completed.
    manager->runAnimationsForSequenceNamed("b");
    EXPECT_EQ(manager->getRunningSequenceName(), "b");
    seconds(0.6f);
    EXPECT_EQ(probe->completed, std::vector<std::string>{"b"});

    // "b" has already finished, so the empty running name shows that an unknown name starts
    // nothing.
    manager->runAnimationsForSequenceNamed("nope");
    EXPECT_TRUE(Log::capturedContains("no timeline named \"nope\""));
    EXPECT_EQ(manager->getRunningSequenceName(), "");
}

TEST_F(TimelineTest, RemovingTheRootStopsItsTimeline) {
    LayoutProbe* probe = stagedProbe(json::object(), kOneSecond, "Default Timeline");
    ASSERT_NE(probe, nullptr);
    // Removal would otherwise free the probe, and its completed list could not be read afterwards.
    RefPtr<LayoutProbe> keep(probe);
    probe->removeFromParent();
    // Twice the duration: a timeline still stepped off stage would have completed by now.
    seconds(2.0f);
    EXPECT_TRUE(probe->completed.empty());
}

TEST_F(TimelineTest, AFreedDelegateIsNotTold) {
    RefPtr<TimelineManager> kept;
    {
        // Scoped to the block, so the pointer cannot be used once the probe is gone.
        LayoutProbe* probe = stagedProbe(json::object(), kOneSecond);
        ASSERT_NE(probe, nullptr);
        kept = manager;
        probe->removeFromParent();
    }
    step();
    // The manager outlives its root and delegate; running it does nothing harmful.
    kept->runAnimationsForSequenceNamed("Default Timeline");
    // Stepped by hand, in seconds, since the root it belonged to is off the stage. 2.0 passes the
    // duration of 1.0, so the completion is recorded with no delegate left to receive it.
    kept->step(2.0f);
    EXPECT_EQ(kept->getLastCompletedSequenceName(), "Default Timeline");
}

TEST_F(TimelineTest, BadTimelineEntriesAreSkippedWithALine) {
    struct Case {
        const char* what;
        json timelines;
        json tracks;
        json autoPlay;
        const char* logged;
    };
    // A null autoPlay starts nothing. Where the fault lies in a track's name, an empty key frame
    // list is enough. The last row has a duration of 0, which is accepted where -1 is refused, and
    // it plays at once so that the chain comes up within the two frames stepped below.
    const Case cases[] = {
        {"timeline without duration", json::array({{{"name", "x"}}}), json::object(), nullptr,
         "a timeline without a name or a duration"},
        {"negative duration", json::array({{{"name", "x"}, {"duration", -1}}}), json::object(), nullptr,
         "a timeline without a name or a duration"},
        {"auto-play of an unknown timeline", kOneSecond, json::object(), "Nope", "auto-play names no timeline"},
        {"track of an undeclared timeline",
         kOneSecond,
         {{"Other", {{"opacity", json::array()}}}},
         nullptr,
         "key frames for undeclared timeline \"Other\""},
        {"property that cannot be animated",
         kOneSecond,
         {{"Default Timeline", {{"tag", json::array()}}}},
         nullptr,
         "property \"tag\" cannot be animated"},
        {"key frame without value",
         kOneSecond,
         {{"Default Timeline", {{"opacity", {{{"time", 0}}}}}}},
         nullptr,
         "a key frame without a good time or value"},
        {"missing frame",
         kOneSecond,
         {{"Default Timeline", {{"frame", {{{"time", 0}, {"value", "nope.png"}}}}}}},
         nullptr,
         "sprite frame \"nope.png\" not found; key frame skipped"},
        {"unknown ease",
         kOneSecond,
         {{"Default Timeline", {{"opacity", {{{"time", 0}, {"value", 3}, {"ease", "wobble"}}}}}}},
         nullptr,
         "unknown ease \"wobble\"; linear used"},
        {"chain to an unknown timeline",
         json::array({{{"name", "Default Timeline"}, {"duration", 0}, {"chainedTo", "ghost"}}}), json::object(),
         "Default Timeline", "chains to unknown \"ghost\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        FileUtils::setContentRoot(RG_TEST_CONTENT);
        // A bad entry costs just that entry: the layout must still be read and give its root.
        ASSERT_NE(stagedProbe(c.tracks, c.timelines, c.autoPlay), nullptr);
        step(2);
        EXPECT_TRUE(Log::capturedContains(c.logged));
    }
}

}  // namespace
}  // namespace engine::testing
