#include <gtest/gtest.h>

#include <thread>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "host/calls/HostCallLog.h"
#include "host/nend/NendAdModule.h"
#include "host/push/GrowthPush.h"
#include "host/video/AMoAdPlugin.h"

using host::AMoAdPlugin;
using host::HostCallLog;

namespace {

class ModuleStandInTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::startCapture(); }
    static bool recordsMention(const std::string& text) {
        for (const auto& c : HostCallLog::calls())
            if (c.describe().find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(ModuleStandInTest, NendShowAndHideBeforeCreateAreHarmless) {
    using host::NendAdModule;
    NendAdModule::showBanner();
    NendAdModule::hideBanner();
    NendAdModule::showInterstitial();
    EXPECT_FALSE(NendAdModule::bannerVisible());
    EXPECT_EQ(NendAdModule::interstitialsShown(), 0);

    NendAdModule::createBottomBanner("0123456789abcdef0123456789abcdef01234567", "3172");
    EXPECT_TRUE(NendAdModule::bannerVisible());
    NendAdModule::hideBanner();
    EXPECT_FALSE(NendAdModule::bannerVisible());
    NendAdModule::createInterstitial("fedcba9876543210fedcba9876543210fedcba98", "213206");
    NendAdModule::showInterstitial();
    EXPECT_EQ(NendAdModule::interstitialsShown(), 1);
    EXPECT_FALSE(recordsMention("0123456789abcdef"));  // keys are recorded as marks only
    EXPECT_TRUE(recordsMention("nend.createBottomBanner(<key>, 3172)"));
}

TEST_F(ModuleStandInTest, PushOpenFromAnotherThreadReachesTheHandlerOnTheFrameLoop) {
    std::vector<std::string> opened;
    const auto frameLoop = std::this_thread::get_id();
    host::GrowthPush::initialize("1234", "abcdefghijklmnopqrstuvwxyz012345", 2, false);
    host::GrowthPush::setOpenNotificationHandler([&](const engine::ValueMap& n) {
        EXPECT_EQ(std::this_thread::get_id(), frameLoop);
        opened.push_back(n.at("message").asString());
    });
    std::thread module([] { host::GrowthPush::openNotification({{"message", engine::Value("come back")}}); });
    module.join();
    EXPECT_TRUE(opened.empty());
    engine::MainThreadQueue::runPending();
    EXPECT_EQ(opened, std::vector<std::string>{"come back"});
    EXPECT_FALSE(recordsMention("abcdefghijklmnop"));
}

struct RecordingDelegate : host::video::InitDelegate,
                           host::video::PrepareDelegate,
                           host::video::TriggerDelegate,
                           host::video::ClickTriggerDelegate,
                           host::video::LandingPageDelegate {
    std::vector<std::string> events;
    void initSuccess() override { events.push_back("initSuccess"); }
    void initFailure(const char* m) override { events.push_back(std::string("initFailure ") + m); }
    void prepareAdSuccess() override { events.push_back("prepareAdSuccess"); }
    void prepareAdFailure(const char* m) override { events.push_back(std::string("prepareAdFailure ") + m); }
    void triggerSuccess(const char* url, const char* key, const char* cid) override {
        events.push_back(std::string("triggerSuccess ") + url + " " + key + " " + cid);
    }
    void triggerFailure(const char*, const char* m) override { events.push_back(std::string("triggerFailure ") + m); }
    void conversion(const char* key, const char* cid, const char* user) override {
        events.push_back(std::string("conversion ") + key + " " + cid + " " + user);
    }
    void conversionError(const char* m) override { events.push_back(std::string("conversionError ") + m); }
    void closeVideoLP() override { events.push_back("closeVideoLP"); }
    void failVideoLP() override { events.push_back("failVideoLP"); }
};

void startClick(RecordingDelegate& d) {
    std::string user = AMoAdPlugin::createUserId(15);
    AMoAdPlugin::setLandingPageDelegate(&d);
    AMoAdPlugin::triggerClick("org.raisegame.host.AppActivity", "tk", "cid", user, user, "K1", "K2", &d);
}

TEST_F(ModuleStandInTest, VideoPluginAnswersEachRequestOnceWhenDriven) {
    RecordingDelegate d;
    AMoAdPlugin::initialize("org.raisegame.host.AppActivity", "AAAABBBBCCCCDDDD", "EEEEFFFFGGGGHHHH", &d);
    AMoAdPlugin::answerInit(true);
    AMoAdPlugin::answerInit(true);  // nothing pending any more
    AMoAdPlugin::prepareAd(&d);
    AMoAdPlugin::answerPrepare(false, "no stock");
    AMoAdPlugin::requestTrigger("K1", "K2", &d);
    AMoAdPlugin::answerTrigger(true);
    EXPECT_EQ(d.events,
              (std::vector<std::string>{"initSuccess", "prepareAdFailure no stock",
                                        "triggerSuccess https://video.invalid/landing trigger-key campaign-1"}));
    EXPECT_FALSE(recordsMention("AAAABBBB"));
}

TEST_F(ModuleStandInTest, PlayingAVideoReportsConversionThenTheLandingPage) {
    struct Case {
        AMoAdPlugin::VideoOutcome outcome;
        bool converted;
        const char* landingPageEvent;
    };
    const Case cases[] = {
        {AMoAdPlugin::VideoOutcome::Watched, true, "closeVideoLP"},
        {AMoAdPlugin::VideoOutcome::WatchedLandingPageFails, true, "failVideoLP"},
        {AMoAdPlugin::VideoOutcome::Failed, false, "failVideoLP"},
    };
    for (const Case& c : cases) {
        AMoAdPlugin::reset();
        RecordingDelegate d;
        startClick(d);
        const std::string user = AMoAdPlugin::lastClickTexts()[3];
        ASSERT_EQ(user.size(), 15u);
        AMoAdPlugin::playVideo(c.outcome);
        std::string first = c.converted ? "conversion tk cid " + user : "conversionError the video could not be played";
        EXPECT_EQ(d.events, (std::vector<std::string>{first, c.landingPageEvent}));
        EXPECT_FALSE(AMoAdPlugin::clickPending());
    }
}

TEST_F(ModuleStandInTest, ClickKeepsItsSevenTextsInOrderAndUserIdsDiffer) {
    RecordingDelegate d;
    startClick(d);
    const auto texts = AMoAdPlugin::lastClickTexts();
    EXPECT_EQ(texts[0], "org.raisegame.host.AppActivity");
    EXPECT_EQ(texts[1], "tk");
    EXPECT_EQ(texts[2], "cid");
    EXPECT_EQ(texts[3], texts[4]);
    EXPECT_EQ(texts[5], "K1");
    EXPECT_EQ(texts[6], "K2");
    EXPECT_NE(AMoAdPlugin::createUserId(15), texts[3]);
}

TEST_F(ModuleStandInTest, ADestroyedDelegateGetsNoCallback) {
    {
        RecordingDelegate gone;
        startClick(gone);
        AMoAdPlugin::initialize("a", "k", "k", &gone);
    }
    AMoAdPlugin::playVideo(AMoAdPlugin::VideoOutcome::Watched);
    AMoAdPlugin::answerInit(true);
    AMoAdPlugin::closeLandingPage();
    SUCCEED();  // the sanitizer build catches a call into the freed delegate
}

TEST_F(ModuleStandInTest, AutoAnswerSucceedsOnTheNextFrame) {
    RecordingDelegate d;
    AMoAdPlugin::setAutoAnswer(true);
    AMoAdPlugin::initialize("a", "k", "k", &d);
    AMoAdPlugin::prepareAd(&d);
    EXPECT_TRUE(d.events.empty());
    engine::MainThreadQueue::runPending();
    EXPECT_EQ(d.events, (std::vector<std::string>{"initSuccess", "prepareAdSuccess"}));
}

}  // namespace
