/*
 * Follows reward points from a Java thread into the point balance. The delivery leaves its work on
 * the main-thread queue, and the balance and the notifications change when runPending drains it.
 */
#include "Common/PointManager.h"
#include "Host/NativeEntries.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/events/NotificationCenter.h"
#include "jvm/JvmTestSupport.h"

namespace {

class RewardPointTest : public testsupport::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        // Registered before any delivery, since the Java side calls into these entries.
        ASSERT_TRUE(Host::registerNativeEntries());
        engine::NotificationCenter::getInstance()->setPostHook(
            [this](const std::string& name, engine::Ref*) { posts_.push_back(name); });
    }
    std::vector<std::string> posts_;
};

TEST_F(RewardPointTest, PointsFromAJavaThreadAreCreditedOnTheFrameLoopAndAnnouncedInOrder) {
    common::PointManager::setPoint(5);
    host::JavaHostControl::deliverRewardFromJavaThread(30);
    // Nothing is touched off the frame loop.
    EXPECT_EQ(common::PointManager::getPointCount(), 5);
    EXPECT_TRUE(posts_.empty());

    engine::MainThreadQueue::runPending();
    EXPECT_EQ(common::PointManager::getPointCount(), 35);
    EXPECT_EQ(posts_, (std::vector<std::string>{"reward_point_receive_dialog", "point_update"}));
    EXPECT_TRUE(engine::Log::capturedContains("observer -> RewardObserver"));
    EXPECT_TRUE(engine::Log::capturedContains("getPoint : 30"));
}

TEST_F(RewardPointTest, ZeroOrNegativePointsArePassedOnAndStillAnnounced) {
    common::PointManager::setPoint(10);
    host::JavaHostControl::deliverRewardFromJavaThread(0);
    host::JavaHostControl::deliverRewardFromJavaThread(-4);
    // Both deliveries wait in the queue and run in order: 10 + 0 - 4 = 6, with the same two posts
    // for each.
    engine::MainThreadQueue::runPending();
    EXPECT_EQ(common::PointManager::getPointCount(), 6);
    EXPECT_EQ(posts_, (std::vector<std::string>{"reward_point_receive_dialog", "point_update",
                                                "reward_point_receive_dialog", "point_update"}));
}

TEST_F(RewardPointTest, TheSumStopsAtTheLargest32BitValue) {
    common::PointManager::setPoint(2147483600);
    host::JavaHostControl::deliverRewardFromJavaThread(100);
    // 2147483600 + 100 would be 2147483700, 53 past the largest 32-bit value, so the balance is
    // held at 2147483647 instead of wrapping to a negative number.
    engine::MainThreadQueue::runPending();
    EXPECT_EQ(common::PointManager::getPointCount(), 2147483647);
}

}  // namespace
