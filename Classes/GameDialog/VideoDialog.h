#pragma once
// The rewarded-video offer the main screen opens after the video plugin answered a trigger
// request. Accepting plays the video (the frame loop and the music stop meanwhile); when the
// landing page closes the dialog closes, and a video watched to its end is rewarded with 10
// EXP items as the dialog leaves the stage, whichever way it closes.
#include <span>
#include <string>

#include "Common/DialogCreator.h"
#include "Common/DialogPattern.h"
#include "engine/scene/Sprite.h"
#include "host/video/VideoDelegates.h"

class VideoDialog : public common::LayoutDialog<VideoDialog>,
                    public host::video::ClickTriggerDelegate,
                    public host::video::LandingPageDelegate,
                    public host::video::PrepareDelegate {
public:
    static constexpr const char* kClassName = "VideoDialog";
    // The reward: a node of this tag posted with "sim_exp_item_present".
    static constexpr int kRewardedItems = 10;
    static constexpr int kUserIdLength = 15;

    static std::span<const common::MemberBinding<VideoDialog>> layoutMembers();
    static std::span<const common::HandlerBinding<VideoDialog>> layoutHandlers();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // The layout reader has nothing to tell this dialog.
    void onNodeLoaded(engine::Node*, engine::NodeLoader*) override {}

    void onShowVideo(engine::Ref* sender, engine::ControlEvent event);
    void onClose(engine::Ref* sender, engine::ControlEvent event);

    // The plugin's callbacks; it calls them on the frame-loop thread, also while the loop is stopped.
    void conversion(const char* triggerKey, const char* campaignId, const char* userId) override;
    void conversionError(const char* message) override;
    void closeVideoLP() override;
    void failVideoLP() override;
    void prepareAdSuccess() override;
    void prepareAdFailure(const char* message) override;

    // Set by the creator before the dialog is shown.
    void setTrigger(const std::string& url, const std::string& key, const std::string& cid);
    const std::string& getTriggerUrl() const { return triggerUrl_; }
    const std::string& getTriggerKey() const { return triggerKey_; }
    const std::string& getCampaignId() const { return campaignId_; }
    bool isWatched() const { return watched_; }
    engine::Sprite* getFrame() const { return frame_.get(); }

private:
    // Brings back what the video press stopped: the next video is prepared and the music plays.
    void resumeAfterVideo();

    engine::RefPtr<engine::Sprite> frame_;
    std::string triggerUrl_;
    std::string triggerKey_;
    std::string campaignId_;
    bool watched_ = false;
    bool videoStarted_ = false;
};

// Registered as "VideoDialog".
using VideoDialogLoader = common::DialogLoader<VideoDialog>;

class VideoDialogCreator {
public:
    // The main screen's offer with the three texts of the plugin's trigger answer; the layout's
    // timeline manager stays with the layout. Null (logged) when the layout cannot be read.
    static VideoDialog* createLayer(const char* url, const char* key, const char* cid);
    // The offer from "ccbi/VideoDialog.ccbi", with the timeline manager handed over.
    static VideoDialog* createLayer();
};
