/*
 * Offers a rewarded video, hands playback to the ad plugin and settles the outcome as the dialog
 * leaves the stage. The press on the show button stops music and frame loop and registers the
 * dialog as the plugin's delegate; after that, control returns through the plugin's callbacks. Two
 * flags link these steps: videoStarted_ means the music and the next video are still owed,
 * watched_ means a reward is due in onExit.
 */
#include "GameDialog/VideoDialog.h"

#include "Common/CommFunc.h"
#include "Common/Sounds.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/ui/ControlButton.h"
#include "host/video/AMoAdPlugin.h"

namespace {
constexpr const char* kPrepareNotice = "sim_main_menu_prepare_Ad";
constexpr const char* kPresentNotice = "sim_exp_item_present";
constexpr const char* kOtherLayout = "ccbi/VideoDialog.ccbi";
}  // namespace

std::span<const common::MemberBinding<VideoDialog>> VideoDialog::layoutMembers() {
    static constexpr common::MemberBinding<VideoDialog> members[] = {
        common::bindMember<&VideoDialog::frame_>("dialogBase"),
    };
    return members;
}

std::span<const common::HandlerBinding<VideoDialog>> VideoDialog::layoutHandlers() {
    static constexpr common::HandlerBinding<VideoDialog> handlers[] = {
        {"onClose", &VideoDialog::onClose},
        {"onShowVideo", &VideoDialog::onShowVideo},
    };
    return handlers;
}

void VideoDialog::setTrigger(const std::string& url, const std::string& key, const std::string& cid) {
    triggerUrl_ = url;
    triggerKey_ = key;
    campaignId_ = cid;
}

void VideoDialog::onEnter() {
    LayoutDialog::onEnter();
    // Done before the opening fade, which runs on the frame alone and has to carry the frame's
    // children with it.
    common::CommFunc::setCascadeOpacity(frame_.get());
}

void VideoDialog::onEnterTransitionDidFinish() {
    LayoutDialog::onEnterTransitionDidFinish();
    runOpening(frame_.get(), createFadeInAction());
}

void VideoDialog::onExit() {
    if (videoStarted_) {
        // Removed while its video plays: no landing-page callback can reach it any more, so it
        // ends as a failed landing page ends (loop, next video, music), before the reward as
        // a closed landing page would.
        engine::Director::getInstance()->startAnimation();
        resumeAfterVideo();
    }
    if (watched_) {
        engine::log("見たから付与");
        // The node is a mere carrier: its tag holds the amount, so the receiver reads 10 from it.
        engine::Node* reward = engine::Node::create();
        reward->setTag(kRewardedItems);
        engine::NotificationCenter::getInstance()->postNotification(kPresentNotice, reward);
    }
    LayoutDialog::onExit();
}

void VideoDialog::onShowVideo(engine::Ref* sender, engine::ControlEvent) {
    // Disabled at once, so the video is asked for only once.
    disableButton(dynamic_cast<engine::ControlButton*>(sender));
    common::Sounds::playSE(kForwardSound);
    common::Sounds::stopBgm();
    const std::string userId = host::AMoAdPlugin::createUserId(kUserIdLength);
    // Set before the plugin is called, so that a callback or an early exit already finds something
    // to bring back.
    videoStarted_ = true;
    engine::Director::getInstance()->stopAnimation();
    host::AMoAdPlugin::setLandingPageDelegate(this);
    host::AMoAdPlugin::triggerClick(engine::Settings::get("RG_HOST_ACTIVITY_NAME"), triggerKey_, campaignId_, userId,
                                    userId, engine::Settings::get("RG_VIDEO_CLICK_KEY_1"),
                                    engine::Settings::get("RG_VIDEO_CLICK_KEY_2"), this);
}

// Grants nothing yet: the flag waits for onExit, so the reward is posted once, however the dialog
// is closed.
void VideoDialog::conversion(const char*, const char*, const char*) {
    engine::log("動画広告再生完了");
    watched_ = true;
}

// Restarts the loop but leaves videoStarted_ set, so the music and the next video still come back
// through a later landing-page callback or onExit.
void VideoDialog::conversionError(const char* message) {
    engine::log("error => %s", message ? message : "");
    // A plugin that reports no landing page after an error would otherwise leave the game frozen.
    engine::Director::getInstance()->startAnimation();
}

void VideoDialog::closeVideoLP() {
    engine::Director::getInstance()->startAnimation();
    engine::log("エンドカードを閉じました。");
    engine::NotificationCenter::getInstance()->postNotification(kPrepareNotice);
    common::Sounds::playBgm();
    // Cleared before hide(), otherwise onExit would post the prepare notice and start the music a
    // second time.
    videoStarted_ = false;
    hide();
}

void VideoDialog::failVideoLP() {
    engine::Director::getInstance()->startAnimation();
    engine::log("エンドカード表示に失敗しました");
    // The dialog stays open for its close button; the music and the next video come back now.
    resumeAfterVideo();
}

void VideoDialog::resumeAfterVideo() {
    // Makes a second call harmless: after failVideoLP has run, onExit finds the flag false and
    // posts no further notice.
    if (!videoStarted_) return;
    videoStarted_ = false;
    engine::NotificationCenter::getInstance()->postNotification(kPrepareNotice);
    common::Sounds::playBgm();
}

void VideoDialog::prepareAdSuccess() { engine::log("★★★★★★★★★★★★★★★★ 動画情報の取得に成功しました"); }

void VideoDialog::prepareAdFailure(const char* message) {
    engine::log("★★★★★★★★★★★★★★★★ 動画情報の取得に失敗 -> %s", message ? message : "");
}

void VideoDialog::onClose(engine::Ref*, engine::ControlEvent) {
    engine::log("VideoDialog::onClose");
    common::Sounds::playSE(kCloseSound);
    hide();
}

VideoDialog* VideoDialogCreator::createLayer(const char* url, const char* key, const char* cid) {
    VideoDialog* dialog = common::DialogCreator<VideoDialog>::createDialog(
        common::DialogCreator<VideoDialog>::layoutPath(), common::TimelineHandOver::Skip);
    // Null texts become empty ones, since a std::string must not be built from a null pointer.
    if (dialog) dialog->setTrigger(url ? url : "", key ? key : "", cid ? cid : "");
    return dialog;
}

VideoDialog* VideoDialogCreator::createLayer() {
    // No trigger is set on this path, so the key and campaign id stay empty unless the caller uses
    // setTrigger before the video is asked for.
    return common::DialogCreator<VideoDialog>::createDialog(kOtherLayout);
}
