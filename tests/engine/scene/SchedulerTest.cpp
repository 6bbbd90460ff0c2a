#include <gmock/gmock.h>

#include <new>

#include "engine/EngineTestFixture.h"
#include "engine/scene/Scheduler.h"

namespace engine::testing {
namespace {
using ::testing::ElementsAre;

// A node whose scheduled member records the frame of each run.
class Ticker : public Node {
public:
    static Ticker* create() { return createAutoreleased<Ticker>(); }
    void tick(float) {
        // The director's total does not yet include the current frame while timers run. Adding one
        // makes the first frame after a reading of start come out as start + 1.
        runs.push_back(Director::getInstance()->getTotalFrames() + 1);  // the frame in progress
        // Called after the run is recorded, so a callback that unschedules the ticker still leaves
        // its run in the list.
        if (onTick) onTick(this);
    }
    std::vector<uint64_t> runs;
    std::function<void(Ticker*)> onTick;
};

class SchedulerTest : public EngineTest {
protected:
    Ticker* addTicker() {
        Ticker* t = Ticker::create();
        scene_->addChild(t);
        return t;
    }
    void SetUp() override {
        EngineTest::SetUp();
        // This uses up one frame, which is why a timer due 60 frames into a test records the
        // absolute frame 61.
        scene_ = runScene();
    }
    Scene* scene_ = nullptr;
};

struct TimingCase {
    const char* name;
    float interval;
    // Counts the runs after the first: 0 runs once, 2 runs three times.
    unsigned repeat;
    float delay;
    int frames;
    std::vector<uint64_t> want;  // frames counted from the call
};

TEST_F(SchedulerTest, RunsAtTheirTimesUnderAFixedDelta) {
    const TimingCase cases[] = {
        {"once after 2 s", 0.0f, 0, 2.0f, 200, {120}},
        {"three: 1 s, then every 1.5 s", 1.5f, 2, 1.0f, 400, {60, 150, 240}},
        {"every 0.3 s", 0.3f, Scheduler::REPEAT_FOREVER, 0.0f, 60, {18, 36, 54}},
        {"every frame", 0.0f, 3, 0.0f, 10, {1, 2, 3, 4}},
        {"every 0.05 s (three frames)", 0.05f, 2, 0.0f, 20, {3, 6, 9}},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Ticker* t = addTicker();
        const uint64_t start = director()->getTotalFrames();
        t->schedule(&Ticker::tick, c.interval, c.repeat, c.delay);
        step(c.frames);
        std::vector<uint64_t> relative;
        for (uint64_t f : t->runs) relative.push_back(f - start);
        EXPECT_EQ(relative, c.want);
        t->removeFromParent();
    }
}

TEST_F(SchedulerTest, SchedulingAgainOnlyChangesTheInterval) {
    Ticker* t = addTicker();
    t->schedule(&Ticker::tick, 1.5f, 2, 1.0f);
    step(30);
    // A second wave: its own interval, delay and count are ignored but the interval.
    t->schedule(&Ticker::tick, 0.25f, 10, 5.0f);
    step(300);
    EXPECT_THAT(t->runs, ElementsAre(61, 76, 91));  // 1.0 s as first set, then every 0.25 s; 3 runs in all
}

TEST_F(SchedulerTest, FiresAtMostOnceAFrame) {
    Ticker* t = addTicker();
    t->schedule(&Ticker::tick, 0.05f);
    const uint64_t start = director()->getTotalFrames();
    director()->mainLoop(0.5f);  // ten intervals in one frame
    director()->mainLoop(0.01f);
    director()->mainLoop(0.05f);
    std::vector<uint64_t> relative;
    for (uint64_t f : t->runs) relative.push_back(f - start);
    EXPECT_THAT(relative, ElementsAre(1, 3));  // the missed intervals are dropped, not caught up
}

TEST_F(SchedulerTest, ReschedulingItselfFromInsideItsCallWaitsForTheNextInterval) {
    Ticker* t = addTicker();
    t->onTick = [](Ticker* self) {
        self->unschedule(&Ticker::tick);
        self->schedule(&Ticker::tick, 1.0f);
    };
    t->schedule(&Ticker::tick, 1.0f);
    step(185);
    EXPECT_THAT(t->runs, ElementsAre(61, 121, 181));
    EXPECT_TRUE(t->isScheduled(&Ticker::tick));
}

TEST_F(SchedulerTest, ATimerScheduledInsideAnotherFirstCountsTheNextFrame) {
    Ticker* first = addTicker();
    Ticker* second = addTicker();
    first->onTick = [&](Ticker*) { second->scheduleOnce(&Ticker::tick, 0.0f); };
    first->scheduleOnce(&Ticker::tick, 0.0f);
    step(3);
    ASSERT_EQ(first->runs.size(), 1u);
    EXPECT_THAT(second->runs, ElementsAre(first->runs[0] + 1));
}

TEST_F(SchedulerTest, FunctionTimersAreKeyedPerTarget) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene_->addChild(a);
    scene_->addChild(b);
    int runsA = 0, runsB = 0;
    a->schedule([&](float) { ++runsA; }, 0.0f, "k");
    b->schedule([&](float) { ++runsB; }, 0.0f, "k");
    a->schedule([&](float) { runsA += 100; }, 0.0f, "k");  // same key: the first function stays
    step(2);
    // Removes only a's timer. The same key under b is separate and runs in all four frames.
    a->unschedule("k");
    step(2);
    EXPECT_EQ(runsA, 2);
    EXPECT_EQ(runsB, 4);
}

TEST_F(SchedulerTest, ServesTargetsThatAreNotNodes) {
    Scheduler* scheduler = director()->getScheduler();
    int client = 0;  // any address serves as the identity
    int polls = 0;
    scheduler->schedule([&](float) { ++polls; }, &client, 0.0f, false, "poll");
    step(3);
    EXPECT_TRUE(scheduler->isScheduled("poll", &client));
    // A plain address has no node cleanup to drop its timer, so it must be unscheduled before the
    // captured polls goes out of scope.
    scheduler->unschedule("poll", &client);
    step(3);
    EXPECT_EQ(polls, 3);
}

// A Ref passed through a pointer of another of its classes is kept alive during its call as
// one passed as a Ref is: the call may drop the last reference and go on using the object.
TEST_F(SchedulerTest, ARefTargetSurvivesItsOwnCallWhateverItsPointerNames) {
    struct Poller {
        virtual ~Poller() = default;
    };
    struct RefPoller : Ref, Poller {
        explicit RefPoller(bool* alive) : alive_(alive) { *alive_ = true; }
        ~RefPoller() override { *alive_ = false; }
        bool* alive_;
    };
    bool alive = false;
    bool aliveAfterRelease = false;
    auto* poller = new RefPoller(&alive);
    Poller* asPoller = poller;
    Scheduler* scheduler = director()->getScheduler();
    scheduler->schedule(
        [&](float) {
            scheduler->unschedule("poll", asPoller);
            poller->release();
            aliveAfterRelease = alive;
        },
        asPoller, 0.0f, false, "poll");
    step(1);
    EXPECT_TRUE(aliveAfterRelease);
    EXPECT_FALSE(alive);
}

TEST_F(SchedulerTest, PerFrameUpdatesRunByPriorityBeforeTimers) {
    std::vector<std::string> order;
    struct Updater : Node {
        std::vector<std::string>* out = nullptr;
        std::string label;
        void update(float) override { out->push_back(label); }
    };
    auto make = [&](const std::string& label, int priority) {
        auto* u = createAutoreleased<Updater>();
        if (!u) throw std::bad_alloc();
        u->out = &order;
        u->label = label;
        scene_->addChild(u);
        u->scheduleUpdateWithPriority(priority);
        return u;
    };
    Updater* late = make("late", 5);
    make("early", -5);
    late->schedule([&](float) { order.push_back("timer"); }, 0.0f, "t");
    step();
    EXPECT_THAT(order, ElementsAre("early", "late", "timer"));
    late->unscheduleUpdate();
    order.clear();
    step();
    EXPECT_THAT(order, ElementsAre("early", "timer"));
}

TEST_F(SchedulerTest, ANodeOffTheStageDoesNotCountTime) {
    RefPtr<Ticker> t(Ticker::create());
    t->scheduleOnce(&Ticker::tick, 0.5f);
    step(60);
    EXPECT_TRUE(t->runs.empty());
    scene_->addChild(t.get());
    step(30);
    EXPECT_EQ(t->runs.size(), 1u);
}

// The compiler refuses a method of a class that is not a node; a method of another node class
// can only be caught when it is scheduled.
TEST_F(SchedulerTest, AMethodOfAnotherNodeClassIsRefusedWithTheAssertionLine) {
    Scheduler* scheduler = director()->getScheduler();
    Node* plain = Node::create();
    scene_->addChild(plain);
    const std::size_t timers = scheduler->timerCount();
    plain->schedule(&Ticker::tick, 0.0f);
    EXPECT_TRUE(Log::capturedContains("Node::schedule: the method is of a class this node is not"));
    EXPECT_FALSE(plain->isScheduled(&Ticker::tick));
    EXPECT_EQ(scheduler->timerCount(), timers);
    step();
}

}  // namespace
}  // namespace engine::testing
