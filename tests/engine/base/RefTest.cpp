/*
 * Checks when reference-counted engine objects are freed, by counting live Probe instances in
 * gAlive, which the constructor raises and the destructor lowers. The tests create a Probe through
 * the autorelease pool or an owning pointer, then drain, release or reset and read the counter
 * straight after, so an object freed too early or too late shows up as a wrong number. SetUp
 * zeroes the counter, so what an earlier test left in it does not carry over.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"

namespace {
int gAlive = 0;

struct Probe : engine::Ref {
    Probe() { ++gAlive; }
    ~Probe() override { --gAlive; }
    // The flag lets a test make creation fail: with false, createAutoreleased has to give null and
    // leave gAlive at 0.
    bool init(bool ok = true) { return ok; }
};

class RefTest : public ::testing::Test {
protected:
    void SetUp() override { gAlive = 0; }
};

TEST_F(RefTest, AutoreleasedObjectNobodyRetainedDiesAtDrain) {
    Probe* p = engine::createAutoreleased<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(gAlive, 1);
    engine::AutoreleasePool::drain();
    EXPECT_EQ(gAlive, 0);
}

TEST_F(RefTest, RetainedObjectOutlivesDrainUntilReleased) {
    Probe* p = engine::createAutoreleased<Probe>();
    p->retain();
    engine::AutoreleasePool::drain();
    EXPECT_EQ(gAlive, 1);
    p->release();
    EXPECT_EQ(gAlive, 0);
}

TEST_F(RefTest, RefusedInitLeaksNothingAndReturnsNull) {
    EXPECT_EQ(engine::createAutoreleased<Probe>(false), nullptr);
    EXPECT_EQ(gAlive, 0);
    EXPECT_EQ(engine::AutoreleasePool::size(), 0u);
}

TEST_F(RefTest, WeakRefReadsNullAfterDeath) {
    Probe* p = engine::createAutoreleased<Probe>();
    engine::WeakRef<Probe> weak(p);
    EXPECT_EQ(weak.get(), p);
    engine::AutoreleasePool::drain();
    // p dangles after the drain, so the weak reference is the one thing that may still be asked.
    EXPECT_EQ(weak.get(), nullptr);
}

TEST_F(RefTest, RefPtrHoldsAndReleases) {
    engine::RefPtr<Probe> holder(engine::createAutoreleased<Probe>());
    engine::AutoreleasePool::drain();
    EXPECT_EQ(gAlive, 1);
    holder.reset();
    EXPECT_EQ(gAlive, 0);
}

// The adopting forms take over a new object's first reference: the last strong reference
// frees it, with no pool involved and nothing left behind.
TEST_F(RefTest, AdoptedAndMadeObjectsDieWithTheirLastReference) {
    const struct {
        const char* name;
        engine::RefPtr<Probe> (*make)();
    } kCases[] = {
        {"adoptRef", [] { return engine::adoptRef(new Probe()); }},
        {"makeRef", [] { return engine::makeRef<Probe>(); }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<Probe> owner = c.make();
        ASSERT_TRUE(owner);
        // 1, not 2: had the pointer added a reference to the one a new object starts with, the two
        // resets below would leave the count at 1 and the object alive.
        EXPECT_EQ(owner->getReferenceCount(), 1u);
        EXPECT_EQ(engine::AutoreleasePool::size(), 0u);
        engine::RefPtr<Probe> second = owner;
        owner.reset();
        EXPECT_EQ(gAlive, 1);
        second.reset();
        EXPECT_EQ(gAlive, 0);
    }
    EXPECT_FALSE(engine::makeRef<Probe>(false));
    EXPECT_EQ(gAlive, 0);
}
}  // namespace
