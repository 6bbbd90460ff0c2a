/*
 * Checks who hears a posted notification, in what order, and what happens when observers come, go
 * or die while a post is being delivered. Observers append their names to the shared list got_, so
 * its contents give both the receivers and their order. The center is a singleton, while observers
 * live in the scene tree or the autorelease pool; step() lets the pool release what nothing else
 * holds.
 */
#include <gmock/gmock.h>

#include "engine/EngineTestFixture.h"
#include "engine/events/NotificationCenter.h"

namespace engine::testing {
namespace {
using ::testing::ElementsAre;

// A node that records each notice as its name, with "+obj" added when an object came along.
class Observer : public Node {
public:
    static Observer* create(const std::string& name, std::vector<std::string>* out) {
        auto* o = createAutoreleased<Observer>();
        o->name_ = name;
        o->out_ = out;
        return o;
    }
    void onNotice(Ref* object) {
        out_->push_back(name_ + (object ? "+obj" : ""));
        // Runs last because the callback may take this observer out of the tree; no member is read
        // after it.
        if (then) then(this);
    }
    std::function<void(Observer*)> then;

private:
    std::string name_;
    std::vector<std::string>* out_ = nullptr;
};

class NotificationCenterTest : public EngineTest {
protected:
    NotificationCenter* center() { return NotificationCenter::getInstance(); }
    // Adding the observer to the scene gives it an owner, so it outlives the pool's reference when
    // a test calls step().
    Observer* observe(const std::string& name, const std::string& notice = "n") {
        Observer* o = Observer::create(name, &got_);
        scene_->addChild(o);
        center()->addObserver(o, &Observer::onNotice, notice);
        return o;
    }
    void SetUp() override {
        // The base class sets up the engine, which has to happen before a scene can run.
        EngineTest::SetUp();
        scene_ = runScene();
    }
    Scene* scene_ = nullptr;
    std::vector<std::string> got_;
};

TEST_F(NotificationCenterTest, PostsReachObserversInRegistrationOrderBeforeReturning) {
    observe("a");
    observe("b");
    observe("other", "m");
    center()->postNotification("n");
    // This marker proves that delivery is synchronous: "a" and "b" stand before it, so both ran
    // inside the post.
    got_.push_back("returned");
    center()->postNotification("n", Node::create());
    EXPECT_THAT(got_, ElementsAre("a", "b", "returned", "a+obj", "b+obj"));
}

TEST_F(NotificationCenterTest, APostWithNoObserverIsLost) {
    center()->postNotification("nobody");
    // Registering after the post brings nothing: posts are not queued for later observers.
    Observer* late = observe("late", "nobody");
    EXPECT_TRUE(got_.empty());
    center()->removeAllObservers(late);
    center()->postNotification("nobody");
    EXPECT_TRUE(got_.empty());
}

TEST_F(NotificationCenterTest, ObserversRemovedDuringAPostAreSkippedAndAddedOnesWait) {
    Observer* first = observe("first");
    Observer* second = observe("second");
    // Runs in the middle of a post: second is registered but not yet reached and must be skipped,
    // while the new observer must not join the current round.
    first->then = [&](Observer*) {
        center()->removeAllObservers(second);
        observe("added");
    };
    center()->postNotification("n");
    EXPECT_THAT(got_, ElementsAre("first"));
    got_.clear();
    // The callback runs again and registers another "added", which also has to wait, so the name
    // appears once here and not twice.
    center()->postNotification("n");
    EXPECT_THAT(got_, ElementsAre("first", "added"));
}

TEST_F(NotificationCenterTest, AnObserverMayFreeItselfAndItsParentDuringAPost) {
    Node* dialog = Node::create();
    scene_->addChild(dialog);
    Observer* inner = Observer::create("inner", &got_);
    dialog->addChild(inner);
    center()->addObserver(inner, &Observer::onNotice, "n");
    Observer* after = observe("after");
    // Without this step the pool's references would keep dialog and inner alive past
    // removeFromParent(), and the expired() checks would fail.
    step();  // only the tree holds them now
    WeakRef<Node> weakDialog(dialog), weakInner(inner);
    inner->then = [&](Observer* self) {
        center()->removeAllObservers(self);
        dialog->removeFromParent();
    };
    center()->postNotification("n");
    EXPECT_TRUE(weakDialog.expired());
    EXPECT_TRUE(weakInner.expired());
    // The round goes on to "after" although the observer before it was freed during its own call.
    EXPECT_THAT(got_, ElementsAre("inner", "after"));
    (void)after;
}

TEST_F(NotificationCenterTest, ASecondRegistrationOfTheSameNameIsIgnored) {
    Observer* o = observe("once");
    center()->addObserver(o, &Observer::onNotice, "n");
    center()->postNotification("n");
    EXPECT_THAT(got_, ElementsAre("once"));
    // The return value is the number of registrations removed: 1 shows that the duplicate was
    // never stored.
    EXPECT_EQ(center()->removeAllObservers(o), 1);
}

TEST_F(NotificationCenterTest, RemoveObserverDropsOneName) {
    Observer* o = observe("o", "x");
    center()->addObserver(o, &Observer::onNotice, "y");
    center()->removeObserver(o, "x");
    center()->postNotification("x");
    center()->postNotification("y");
    // One entry, from "y": removing "x" leaves the same target's other registration working.
    EXPECT_THAT(got_, ElementsAre("o"));
}

TEST_F(NotificationCenterTest, ASenderFilterPassesOnlyItsObject) {
    Node* mine = Node::create();
    Observer* o = Observer::create("filtered", &got_);
    scene_->addChild(o);
    center()->addObserver(o, &Observer::onNotice, "n", mine);
    // A different object under the same name must be filtered out, so the single entry below comes
    // from the post with mine.
    center()->postNotification("n", Node::create());
    center()->postNotification("n", mine);
    EXPECT_THAT(got_, ElementsAre("filtered+obj"));
}

TEST_F(NotificationCenterTest, TheHookSeesEveryPostFirst) {
    std::vector<std::string> seen;
    center()->setPostHook([&](const std::string& name, Ref* object) {
        seen.push_back(name + (object ? "+obj" : ""));
        got_.push_back("hook");
    });
    observe("a");
    center()->postNotification("n");
    center()->postNotification("unobserved", Node::create());
    EXPECT_THAT(seen, ElementsAre("n", "unobserved+obj"));
    // The second "hook" has no observer behind it: the hook runs even for a name nobody listens
    // to.
    EXPECT_THAT(got_, ElementsAre("hook", "a", "hook"));
}

TEST_F(NotificationCenterTest, FunctionObserversAndFreedTargets) {
    Node* holder = Node::create();
    std::vector<std::string> calls;
    // The function has no lifetime of its own; holder stands in as the target whose death ends the
    // registration.
    center()->addObserver(holder, "f", [&](Ref*) { calls.push_back("f"); });
    center()->postNotification("f");
    step();  // the holder was never attached: it dies with the pool and is forgotten
    center()->postNotification("f");
    EXPECT_THAT(calls, ElementsAre("f"));
    // A count of 0 shows that the entry is gone, not merely skipped on delivery.
    EXPECT_EQ(center()->observerCount("f"), 0u);
}

}  // namespace
}  // namespace engine::testing
