// The runner as the host: the pretend video of the rewarded-video stand-in, and (with the
// embedded JVM) host calls reaching the Java classes and the offer wall crediting points from a
// Java thread through the frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/core/session/HostSession.h"
#include "desktop/core/session/PretendVideo.h"
#include "host/video/AMoAdPlugin.h"
#include "scenarios/ScenarioSupport.h"

namespace {

// Hears what the plugin tells a rewarded-video dialog.
class VideoListener : public host::video::ClickTriggerDelegate, public host::video::LandingPageDelegate {
public:
    void conversion(const char*, const char*, const char*) override { heard.push_back("conversion"); }
    void conversionError(const char*) override { heard.push_back("conversionError"); }
    void closeVideoLP() override { heard.push_back("closeVideoLP"); }
    void failVideoLP() override { heard.push_back("failVideoLP"); }
    // The calls in the order they came, without their arguments, so that one comparison checks
    // what was called, how often and in which order.
    std::vector<std::string> heard;
};

TEST(PretendVideoTest, AClickedTriggerPlaysForAWhileThenEndsAsConfigured) {
    const struct {
        const char* outcome;
        std::vector<std::string> heard;
    } cases[] = {
        {"watched", {"conversion", "closeVideoLP"}},
        {"lp-fails", {"conversion", "failVideoLP"}},
        {"fails", {"conversionError", "failVideoLP"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outcome);
        // The plugin keeps its state in statics, so a click or delegate from the previous case
        // would otherwise carry over into this one.
        host::AMoAdPlugin::reset();
        VideoListener listener;
        desktop::PretendVideo video(c.outcome, 1.5);
        // Time that passes before the click must not count towards the 1.5 seconds of the video.
        video.tick(1.0);
        EXPECT_FALSE(video.playing()) << "nothing to play before a click";
        host::AMoAdPlugin::setLandingPageDelegate(&listener);
        // The listener is passed in two roles: the trigger's delegate hears about the conversion,
        // while the landing-page delegate set above hears how the page closes.
        host::AMoAdPlugin::triggerClick("activity", "key", "cid", "u1", "u2", "k1", "k2", &listener);
        video.tick(1.0);
        EXPECT_TRUE(video.playing());
        EXPECT_TRUE(listener.heard.empty());
        // 1.0 + 0.6 = 1.6 seconds since the click, past the length of 1.5. The results arrive
        // within this tick, not in a later one.
        video.tick(0.6);
        EXPECT_FALSE(video.playing());
        EXPECT_EQ(listener.heard, c.heard);
    }
}

TEST(PretendVideoTest, TheVideoPausesWhileTheGameIsInTheBackground) {
    scenario::HeadlessRun run;
    run.options.demo = true;
    // The session is driven directly instead of by a script, so that the test can look at the
    // listener between the steps.
    desktop::HostSession session(run.options, nullptr, nullptr);
    ASSERT_TRUE(session.launch());
    VideoListener listener;
    host::AMoAdPlugin::setLandingPageDelegate(&listener);
    host::AMoAdPlugin::triggerClick("activity", "key", "cid", "u1", "u2", "k1", "k2", &listener);
    session.advance(1.0);
    session.enterBackground();
    // Long enough to end the video several times over if background time counted.
    session.advance(10.0);
    EXPECT_TRUE(listener.heard.empty()) << "nothing ends, and no landing page closes, in the background";
    session.enterForeground();
    // 1.0 + 0.4 = 1.4 seconds played, just short of the end. The 0.2 that follow bring it to 1.6.
    session.advance(0.4);
    EXPECT_TRUE(listener.heard.empty()) << "the half second left plays on after the return";
    session.advance(0.2);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"conversion", "closeVideoLP"}));
    // The plugin's static pointer would outlive the listener, which is local to this test and is
    // destroyed before the session.
    host::AMoAdPlugin::setLandingPageDelegate(nullptr);
}

#ifdef RG_DESKTOP_WITH_JVM
TEST(JvmHostTest, HostCallsReachTheJavaClassesAndTheOfferWallCreditsPoints) {
    scenario::HeadlessRun run;
    run.options.withJvm = true;
    const auto outcome = run.run(
        "advance 0.5\n"
        "reward 30\n"
        "snapshot store\n");
    ASSERT_TRUE(outcome.completed) << outcome.error;
    // Confirms that the session really ran with the JVM, on which the checks below depend.
    ASSERT_EQ(run.recorder.recordsOf("session")[0]["jvm"], true);

    bool cancelled = false;
    // Other host calls may be recorded too, so the loop only asks whether one of them fits in
    // class, method and arguments.
    for (const auto& call : run.recorder.recordsOf("host")) {
        cancelled =
            cancelled || (call["class"] == "org/raisegame/host/AppActivity" &&
                          call["method"] == "cancelLocalNotification" && call["args"] == nlohmann::json::array({"1"}));
    }
    EXPECT_TRUE(cancelled) << "the launch cancels local notification 1 through the host activity";

    std::vector<std::string> posts;
    for (const auto& post : run.recorder.recordsOf("notification")) posts.push_back(post["name"]);
    const std::vector<std::string> rewardPosts = {"reward_point_receive_dialog", "point_update"};
    // The whole list is compared, so an extra, missing or swapped notification fails as well.
    EXPECT_EQ(posts, rewardPosts);
    // The snapshot follows the reward with no advance between them, so the points must be in the
    // store by the time the reward step is over.
    EXPECT_EQ(run.recorder.recordsOf("store")[0]["values"]["vorra-IAP-category_id-point"], 30) << "the point balance";
}
#endif

}  // namespace
