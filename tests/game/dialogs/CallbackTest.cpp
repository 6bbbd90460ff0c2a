/*
 * Pins down how a callback made of a target and a member function behaves while the target lives,
 * after it is freed and when it was never set. The tests bind a small counting node, call through
 * the callback and compare the returned outcome with the node's own record or the captured log.
 * Capture starts before each test, so a test that expects silence has to clear it first. Ownership
 * runs through the later tests: a plain callback lets its target die, while one made with a strong
 * hold keeps it alive until released or reset.
 */
#include <gmock/gmock.h>

#include <string>

#include "Common/Callback.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace {

using Outcome = common::Callback<engine::Node>::Outcome;

class Target : public engine::Node {
public:
    ENGINE_CREATE_FUNC(Target)
    void hit(engine::Node* sender) {
        ++hits;
        lastSender = sender;
    }
    // Drops what may be the last reference to itself while still running.
    void releaseSelf(engine::Node*) {
        // The increment that follows still writes to this object, so the handler relies on its
        // caller to keep the target alive until the call returns.
        release();
        ++hits;
    }
    // A handler that hands a text back through its reference.
    void fill(std::string& text) { text = "evolution_5_1"; }
    int hits = 0;
    engine::Node* lastSender = nullptr;
};

class CallbackTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::startCapture(); }
};

TEST_F(CallbackTest, CallsTheMemberFunctionWithTheSender) {
    engine::RefPtr<Target> target(Target::create());
    engine::RefPtr<engine::Node> sender(engine::Node::create());
    common::Callback<engine::Node> callback(target.get(), &Target::hit);
    EXPECT_TRUE(callback.isCallable());
    EXPECT_EQ(callback.call(sender.get(), "__callBackOpen"), Outcome::Called);
    EXPECT_EQ(target->hits, 1);
    EXPECT_EQ(target->lastSender, sender.get());
}

TEST_F(CallbackTest, AnEmptyCallbackLogsItsNameOrStaysSilent) {
    common::Callback<engine::Node> empty;
    EXPECT_EQ(empty.call(nullptr, "__callBackClose"), Outcome::Empty);
    EXPECT_TRUE(engine::Log::capturedContains("__callBackClose:: non _handler"));
    // Without this, the line logged by the named call above would still be captured and the
    // emptiness check below would fail.
    engine::Log::clearCaptured();
    EXPECT_EQ(empty.call(nullptr), Outcome::Empty);
    EXPECT_TRUE(engine::Log::captured().empty());
    // A null half leaves the callback empty.
    common::Callback<engine::Node> halfSet(static_cast<Target*>(nullptr), &Target::hit);
    EXPECT_FALSE(halfSet.isSet());
}

TEST_F(CallbackTest, AFreedTargetIsLoggedAndSkipped) {
    common::Callback<engine::Node> callback;
    {
        engine::RefPtr<Target> target(Target::create());
        callback = common::Callback<engine::Node>(target.get(), &Target::hit);
        // Lets go of the pool's reference from create(), so that the RefPtr holds the last one and
        // the closing brace frees the node.
        engine::AutoreleasePool::drain();
    }  // the target dies here; under the sanitizer build a call into it would be reported
    // Set and callable differ: the callback still knows that it was given a target, but that
    // target no longer lives.
    EXPECT_TRUE(callback.isSet());
    EXPECT_FALSE(callback.isCallable());
    EXPECT_EQ(callback.getTarget(), nullptr);
    EXPECT_EQ(callback.call(nullptr, "__textBoxClose"), Outcome::TargetFreed);
    EXPECT_TRUE(engine::Log::capturedContains("__textBoxClose:: target was freed, call skipped"));
    EXPECT_EQ(callback.call(nullptr), Outcome::TargetFreed);  // also logged without a name
    EXPECT_TRUE(engine::Log::capturedContains("Callback:: target was freed, call skipped"));
}

TEST_F(CallbackTest, TheTargetMayFreeItselfDuringTheCall) {
    auto* target = new Target();  // one reference, dropped by the handler
    // A weak reference watches the target without keeping it alive; a RefPtr here would spoil the
    // check.
    engine::WeakRef<Target> watched(target);
    common::Callback<engine::Node> callback(target, &Target::releaseSelf);
    EXPECT_EQ(callback.call(nullptr), Outcome::Called);
    EXPECT_EQ(watched.get(), nullptr);  // freed once the call returned
    EXPECT_EQ(callback.call(nullptr), Outcome::TargetFreed);
}

TEST_F(CallbackTest, AHandlerMayTakeAStringByReference) {
    engine::RefPtr<Target> target(Target::create());
    // The argument type is a reference, so what the handler writes lands in the caller's own
    // string.
    common::MemberCallback<std::string&> handler(target.get(), &Target::fill);
    std::string text;
    EXPECT_EQ(handler.call(text), common::MemberCallback<std::string&>::Outcome::Called);
    EXPECT_EQ(text, "evolution_5_1");
}

TEST_F(CallbackTest, AStrongHoldKeepsTheTargetUntilItIsReleased) {
    engine::WeakRef<Target> watched;
    common::Callback<engine::Node> callback;
    {
        engine::RefPtr<Target> target(Target::create());
        watched.reset(target.get());
        callback = common::Callback<engine::Node>(target.get(), &Target::hit, common::Hold::Strong);
        engine::AutoreleasePool::drain();
    }  // its owner let go: only the callback keeps it now
    // The raw pointer stays valid for the checks below because the callback still holds the
    // target. It must not be used once the copy is reset.
    Target* alive = watched.get();
    ASSERT_NE(alive, nullptr);
    EXPECT_TRUE(callback.holdsTarget());
    EXPECT_EQ(callback.call(nullptr), Outcome::Called);
    EXPECT_EQ(alive->hits, 1);

    common::Callback<engine::Node> copy = callback;  // a copy holds it too
    // Two holds exist here. Dropping this one leaves the copy's, and resetting the copy frees the
    // target. The callback itself stays set, so its last call answers TargetFreed and not Empty.
    callback.releaseHold();
    EXPECT_NE(watched.get(), nullptr);
    copy.reset();
    EXPECT_EQ(watched.get(), nullptr);
    EXPECT_EQ(callback.call(nullptr), Outcome::TargetFreed);
}

}  // namespace
