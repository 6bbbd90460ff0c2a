// Start-up with the Java host: the launch's steps in their order, and what leaving for the
// background and returning ask of the host.
#include <memory>
#include <string>
#include <vector>

#include "Common/DataManager.h"
#include "GameApplication.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/scene/Director.h"
#include "host/push/GrowthPush.h"
#include "jvm/JvmTestSupport.h"

namespace {

// Merges log lines and host calls into one trace, so that order can be checked across the two
// sources. Each step also stores how many audio calls had been made and whether the director was
// animating, which shows where unlogged work falls between two steps.
class StartupHostTest : public testsupport::JvmTest {
protected:
    // One log line or host call, with what the game had done by then.
    struct Step {
        std::string what;
        size_t audioCalls;
        bool animating;
    };

    void SetUp() override {
        JvmTest::SetUp();
        engine::FileUtils::setContentRoot(RG_TEST_CONTENT);
        // The audio backend has to exist before the sink and listener are set, since record()
        // reads it for every step.
        audio_ = engine::RecordingAudioBackend::install();
        engine::Log::setSink([this](const std::string& line) { record("log " + line); });
        host::HostCallLog::setListener([this](const host::HostCall& call) { record("host " + call.describe()); });
    }
    void TearDown() override {
        // Both callbacks hold this fixture, so they are taken out before the application and the
        // base are torn down.
        host::HostCallLog::setListener({});
        engine::Log::setSink({});
        app_.reset();
        JvmTest::TearDown();
    }

    void record(const std::string& what) {
        trace_.push_back({what, audio_->calls().size(), engine::Director::getInstance()->isAnimating()});
    }
    void launch() {
        app_ = std::make_unique<GameApplication>();
        ASSERT_TRUE(app_->launch());
    }
    // The first step at or after `from` that starts with `prefix`; trace_.size() when none.
    size_t find(const std::string& prefix, size_t from = 0) const {
        // rfind with position 0 tests the start of the string alone, so a prefix in the middle of
        // a line does not match.
        for (size_t i = from; i < trace_.size(); ++i)
            if (trace_[i].what.rfind(prefix, 0) == 0) return i;
        return trace_.size();
    }
    // Expects the steps in this order and returns their positions.
    std::vector<size_t> expectInOrder(const std::vector<std::string>& prefixes, size_t from = 0) const {
        std::vector<size_t> at;
        for (const std::string& prefix : prefixes) {
            size_t i = find(prefix, from);
            EXPECT_LT(i, trace_.size()) << "missing, or out of order: " << prefix;
            // Stopping here leaves the result shorter than the list, so callers assert its size
            // before they index into it.
            if (i == trace_.size()) break;
            at.push_back(i);
            // Searching on from the step after the match enforces the order and lets unlisted
            // steps lie between; a match at 4 makes the next search begin at 5.
            from = i + 1;
        }
        return at;
    }

    std::unique_ptr<GameApplication> app_;
    engine::RecordingAudioBackend* audio_ = nullptr;
    std::vector<Step> trace_;
};

TEST_F(StartupHostTest, TheLaunchTakesItsStepsInOrder) {
    launch();
    const std::vector<size_t> at = expectInOrder({
        "log デヴァイスの高さ:1136.000000",
        "host org/raisegame/host/TallixHost.getVersionNo()",
        "log Tallix:VersionNo:1.0.0",
        "host org/raisegame/host/TallixHost.getUniqueId()",
        "log Tallix.requestURL:",
        "host GrowthPush.initialize(0, <no key>, 2, false)",
        "host GrowthPush.requestDeviceToken(",
        "host GrowthPush.setDeviceTags()",
        "host GrowthPush.setOpenNotificationHandler(<handler>)",
        "host GrowthPush.setTag(Android",
        "host AMoAd.initialize(org.raisegame.host.AppActivity,",
        "log アイパッドじゃないマン",
        "log SplashScene::init!!",
        "host GrowthPush.clearBadge()",
        "host org/raisegame/host/AppActivity.cancelLocalNotification(1)",
    });
    // Positions 10 and 11 used below are the AMoAd call and the log line after it in the list.
    ASSERT_EQ(at.size(), 15u);
    // The sounds are preloaded after the video plugin and before the resolution is chosen.
    EXPECT_EQ(trace_[at[10]].audioCalls, 0u);
    EXPECT_GT(trace_[at[11]].audioCalls, 0u);
}

TEST_F(StartupHostTest, BackgroundStopsTheLoopBeforeSchedulingAndForegroundCancels) {
    launch();
    common::DataManager::getInstance()->setScratchLife(2);
    // Drops the launch's steps, which already include a cancelLocalNotification(1).
    trace_.clear();
    app_->enterBackground();
    const std::vector<size_t> away = expectInOrder(
        {"log スクラッチのライフ:2", "host org/raisegame/host/AppActivity.cancelLocalNotification(1)",
         "host org/raisegame/host/AppActivity.showLocalNotification(ハティの花占いが回復したよ！, 1800, 1)"});
    ASSERT_EQ(away.size(), 3u);
    // The loop has already stopped at the first of these steps, so it stopped before the
    // notification was scheduled.
    EXPECT_FALSE(trace_[away[0]].animating);

    trace_.clear();
    app_->enterForeground();
    const std::vector<size_t> back = expectInOrder(
        {"host GrowthPush.clearBadge()", "host org/raisegame/host/AppActivity.cancelLocalNotification(1)"});
    ASSERT_EQ(back.size(), 2u);
    EXPECT_TRUE(trace_[back[0]].animating);
    // find returns the trace size when nothing matches, so this expects that returning schedules
    // no notification.
    EXPECT_EQ(find("host org/raisegame/host/AppActivity.showLocalNotification("), trace_.size());
}

}  // namespace
