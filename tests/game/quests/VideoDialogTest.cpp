/*
 * Takes a rewarded-video offer through its opening, the press on the video button and the
 * different ends a video can have. pressVideo() stops the music and the director's loop, and the
 * calls on the host plugin then play the part of the video and its landing page. Each ending is
 * judged by whether loop and music come back, which posts are sent and which reward tags arrive.
 * An offer must be opened before it can be pressed, and pressed before the plugin ends the video.
 */
#include <gmock/gmock.h>

#include <functional>

#include "GameDialog/VideoDialog.h"
#include "engine/base/Settings.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/ui/ControlButton.h"
#include "game/quests/QuestsFixture.h"
#include "host/calls/HostCallLog.h"
#include "host/video/AMoAdPlugin.h"
#include "support/Required.h"

namespace questtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Outcome = host::AMoAdPlugin::VideoOutcome;

class VideoDialogTest : public QuestsFixture {
protected:
    void SetUp() override {
        QuestsFixture::SetUp();
        // Both keys are set before an offer is opened, because the press hands them to the plugin
        // as its last two texts.
        engine::Settings::set("RG_VIDEO_CLICK_KEY_1", "CLICKKEY0001");
        engine::Settings::set("RG_VIDEO_CLICK_KEY_2", "CLICKKEY0002");
        engine::NotificationCenter::getInstance()->setPostHook([this](const std::string& name, engine::Ref* object) {
            // Posts are kept by bare name here; the reward's amount goes to presentTags. A reward
            // post without a node is noted as -1, so it shows up as a wrong amount and does not go
            // unseen.
            posts.push_back(name);
            auto* node = dynamic_cast<engine::Node*>(object);
            if (name == "sim_exp_item_present") presentTags.push_back(node ? node->getTag() : -1);
        });
        startMainScreen();
    }

    // The offer as the main screen opens it, its opening finished and its notice cleared.
    VideoDialog* openOffer() {
        VideoDialog* dialog = VideoDialogCreator::createLayer("https://video.invalid/lp", "key-7", "cid-9");
        EXPECT_NE(dialog, nullptr);
        dialog->show();
        advance(0.25);
        clearPosts();
        audio->clearCalls();
        return dialog;
    }
    engine::ControlButton* videoButton(VideoDialog* dialog) {
        // The video button is found by position, as the first child of the frame; a layout that
        // puts another child first makes this helper fail.
        return testsupport::required(dynamic_cast<engine::ControlButton*>(dialog->getFrame()->getChildren().at(0)),
                                     "the video button");
    }
    void pressVideo(VideoDialog* dialog) {
        dialog->onShowVideo(videoButton(dialog), engine::ControlEvent::TOUCH_UP_INSIDE);
    }
    // The press stops the director's loop, so this tells whether the game is frozen behind the
    // video.
    bool looping() { return engine::Director::getInstance()->isAnimating(); }
    size_t musicStarts() { return audio->callsOf(engine::AudioOp::PlayMusic).size(); }

    std::vector<int> presentTags;
};

TEST_F(VideoDialogTest, OpensWithTheStandardNoticeAndKeepsTheTriggerTexts) {
    VideoDialog* dialog = VideoDialogCreator::createLayer("u", "k", "c");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getAnimationManager(), nullptr);
    EXPECT_EQ(dialog->getTriggerKey(), "k");
    EXPECT_EQ(dialog->getCampaignId(), "c");
    dialog->show();
    // Nothing is posted at 0.1 s and the notice is there at 0.25 s, the time openOffer() waits
    // before it clears the posts.
    advance(0.1);
    EXPECT_THAT(postNames(), IsEmpty());
    advance(0.15);
    EXPECT_THAT(postNames(), ElementsAre("sim_main_menu_dialog_open"));
}

TEST_F(VideoDialogTest, ClosingBeforeTheVideoPostsNothingAndGivesNoReward) {
    VideoDialog* dialog = openOffer();
    dialog->onClose(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
    EXPECT_EQ(container->getChildrenCount(), 0u);
    EXPECT_THAT(postNames(), IsEmpty());
    EXPECT_THAT(effects(), ElementsAre("Sounds/cancell.mp3"));
    // The plugin is first called by the press, so an offer closed before it leaves the plugin's
    // call log empty.
    EXPECT_TRUE(host::HostCallLog::callsOf("AMoAd").empty());
}

TEST_F(VideoDialogTest, ThePressStopsMusicAndLoopAndHandsTheSevenTextsToThePlugin) {
    VideoDialog* dialog = openOffer();
    pressVideo(dialog);
    engine::ControlButton* button = videoButton(dialog);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->getColor(), engine::Color3B(140, 140, 140));
    EXPECT_FALSE(looping());
    EXPECT_THAT(effects(), ElementsAre("Sounds/button00.mp3"));
    EXPECT_EQ(audio->callsOf(engine::AudioOp::StopMusic).size(), 1u);

    const auto& texts = host::AMoAdPlugin::lastClickTexts();
    // The user id is made anew by the press, so it is taken from the texts: it must have the 15
    // characters asked for and fill both the fourth and the fifth place.
    const std::string userId = texts[3];
    EXPECT_EQ(userId.size(), 15u);
    EXPECT_THAT(texts, ElementsAre(engine::Settings::get("RG_HOST_ACTIVITY_NAME"), "key-7", "cid-9", userId, userId,
                                   "CLICKKEY0001", "CLICKKEY0002"));
    std::vector<std::string> order;
    for (const auto& call : host::HostCallLog::callsOf("AMoAd")) order.push_back(call.method);
    // The delegate has to be in place before the click is triggered, or the landing page could end
    // with nobody to hear it.
    EXPECT_THAT(order, ElementsAre("createUserId", "setLandingPageDelegate", "triggerClick"));
    EXPECT_THAT(host::HostCallLog::callsOf("AMoAd")[0].args, ElementsAre("15"));
}

TEST_F(VideoDialogTest, EachEndOfTheVideoPostsAndRewardsAsItShould) {
    struct Case {
        const char* what;
        std::function<void()> play;
        // A closed landing page removes the dialog by itself; a failed one leaves it open. The
        // reward depends on the watching alone, so a watched video pays 10 in both cases.
        bool needsClose;  // the landing page failed, so the player closes the dialog
        std::vector<std::string> posts;
        std::vector<int> rewards;
    };
    const Case cases[] = {
        {"watched, landing page closed",
         [] { host::AMoAdPlugin::playVideo(Outcome::Watched); },
         false,
         {"sim_main_menu_prepare_Ad", "sim_exp_item_present"},
         {10}},
        {"not watched to its end, landing page closed",
         [] { host::AMoAdPlugin::closeLandingPage(); },
         false,
         {"sim_main_menu_prepare_Ad"},
         {}},
        {"watched, landing page failed, closed by hand",
         [] { host::AMoAdPlugin::playVideo(Outcome::WatchedLandingPageFails); },
         true,
         {"sim_main_menu_prepare_Ad", "sim_exp_item_present"},
         {10}},
        {"video failed, closed by hand",
         [] { host::AMoAdPlugin::playVideo(Outcome::Failed); },
         true,
         {"sim_main_menu_prepare_Ad"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // openOffer() clears the posts but not these tags, so each round has to start them afresh.
        presentTags.clear();
        VideoDialog* dialog = openOffer();
        pressVideo(dialog);
        // Without a stopped loop here, the check after the ending would prove nothing.
        ASSERT_FALSE(looping());
        c.play();
        EXPECT_TRUE(looping());
        // The music comes back whichever way the landing page ends.
        EXPECT_EQ(musicStarts(), 1u);
        EXPECT_EQ(audio->musicPath(), "Sounds/game.mp3");
        EXPECT_EQ(container->getChildrenCount(), c.needsClose ? 1u : 0u);
        if (c.needsClose) {
            // The button stays disabled after a failure, so all that is left for the player is to
            // close the dialog.
            EXPECT_FALSE(videoButton(dialog)->isEnabled());
            dialog->onClose(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
            EXPECT_EQ(container->getChildrenCount(), 0u);
        }
        EXPECT_EQ(postNames(), c.posts);
        EXPECT_EQ(presentTags, c.rewards);
        // Counted again after the close by hand, which must not start the music a second time.
        EXPECT_EQ(musicStarts(), 1u);
    }
}

TEST_F(VideoDialogTest, AConversionErrorAloneDoesNotLeaveTheGameFrozen) {
    VideoDialog* dialog = openOffer();
    pressVideo(dialog);
    host::AMoAdPlugin::deliverConversionError("network");
    // The error restarts the loop but neither marks the video as watched nor removes the dialog;
    // the offer stays until something else ends it.
    EXPECT_TRUE(looping());
    EXPECT_TRUE(logged("error => network"));
    EXPECT_FALSE(dialog->isWatched());
    EXPECT_EQ(container->getChildrenCount(), 1u);
}

TEST_F(VideoDialogTest, AnOfferRemovedDuringItsVideoEndsAsAFailedLandingPageAndHearsNoLateCallback) {
    struct Case {
        const char* what;
        bool watched;
        std::vector<std::string> posts;
    };
    const Case cases[] = {
        {"before the video's end", false, {"sim_main_menu_prepare_Ad"}},
        {"after a watched video", true, {"sim_main_menu_prepare_Ad", "sim_exp_item_present"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VideoDialog* dialog = openOffer();
        pressVideo(dialog);
        // The conversion marks the video as watched but ends nothing yet. The reward is posted
        // once the offer is removed.
        if (c.watched) host::AMoAdPlugin::deliverConversion();
        dialog->hide();
        EXPECT_TRUE(looping());
        EXPECT_EQ(postNames(), c.posts);
        EXPECT_EQ(musicStarts(), 1u);
        EXPECT_EQ(audio->musicPath(), "Sounds/game.mp3");
        // The landing page closes after its offer has gone. Posts and music starts must stay as
        // they were, or the reward could be paid twice.
        host::AMoAdPlugin::closeLandingPage();
        EXPECT_EQ(postNames(), c.posts);
        EXPECT_EQ(musicStarts(), 1u);
    }
}

}  // namespace
}  // namespace questtest
