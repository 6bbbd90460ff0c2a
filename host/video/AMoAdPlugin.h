#pragma once
// Stand-in for the AMoAd rewarded-video plugin. The game's calls are recorded under "AMoAd"
// (SDK keys only as marks); answers come when a test or the runner drives the plugin, and
// reach the delegates at once on the calling (frame-loop) thread, also while the frame loop
// is stopped. With auto-answer on, initialisation, preparation and trigger requests succeed on
// the next frame.
#include <array>
#include <string>

#include "host/video/VideoDelegates.h"

namespace host {

class AMoAdPlugin {
public:
    // The game's side.
    static void initialize(const std::string& activityName, const std::string& sdkKey1, const std::string& sdkKey2,
                           video::InitDelegate* delegate);
    static void prepareAd(video::PrepareDelegate* delegate);
    static void requestTrigger(const std::string& sdkKey1, const std::string& sdkKey2,
                               video::TriggerDelegate* delegate);
    static std::string createUserId(int length);
    static void setLandingPageDelegate(video::LandingPageDelegate* delegate);
    static void triggerClick(const std::string& activityName, const std::string& triggerKey,
                             const std::string& campaignId, const std::string& userId, const std::string& userId2,
                             const std::string& sdkKey1, const std::string& sdkKey2,
                             video::ClickTriggerDelegate* delegate);

    // Driving the plugin (tests, the runner). Each answers the pending request, if any.
    static void answerInit(bool success, const std::string& message = "init failed");
    static void answerPrepare(bool success, const std::string& message = "no video");
    static void answerTrigger(bool success);
    static void deliverConversion();
    static void deliverConversionError(const std::string& message);
    static void closeLandingPage();
    static void failLandingPage();

    enum class VideoOutcome {
        Watched,                  // conversion, then the landing page closes
        WatchedLandingPageFails,  // conversion, then the landing page fails
        Failed,                   // conversion error, then the landing page fails
    };
    // Plays the video of the pending trigger click to the given end.
    static void playVideo(VideoOutcome outcome);

    static void setAutoAnswer(bool on);

    // The seven texts of the last trigger click, in call order.
    static const std::array<std::string, 7>& lastClickTexts();
    static bool clickPending();
    static void reset();

    // Called by the delegate interfaces' destructors.
    static void forget(const void* delegate);
};

}  // namespace host
