/*
 * Records each call the game makes and keeps the delegate passed with it, so that a test or the
 * runner can answer later. Init, prepare and trigger requests are one-shot: the answer empties the
 * slot before it calls back. A trigger click stays pending through its conversions until the
 * landing page closes or fails, and the landing-page delegate stays until it is replaced,
 * forgotten or reset. All of this sits in one process-wide State without a lock; its raw pointers
 * own nothing, and a destroyed delegate leaves it through forget().
 */
#include "host/video/AMoAdPlugin.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "host/calls/HostCallLog.h"

namespace host {
namespace {
constexpr const char* kModule = "AMoAd";
constexpr const char* kTriggerUrl = "https://video.invalid/landing";
constexpr const char* kTriggerKey = "trigger-key";
constexpr const char* kCampaignId = "campaign-1";

// A null pointer means that nothing is pending. A second request of the same kind replaces the
// first delegate, which then gets no answer.
struct State {
    video::InitDelegate* init = nullptr;
    video::PrepareDelegate* prepare = nullptr;
    video::TriggerDelegate* trigger = nullptr;
    video::ClickTriggerDelegate* click = nullptr;
    video::LandingPageDelegate* landingPage = nullptr;
    bool autoAnswer = false;
    unsigned long usersCreated = 0;
    std::array<std::string, 7> clickTexts;
};
State& state() {
    static State s;
    return s;
}

std::string keyMark(const std::string& key) { return key.empty() ? "<no key>" : "<key>"; }

// Empties the slot before the caller invokes the delegate, so a new request made inside the
// callback is kept and a second answer finds null.
template <class Delegate>
Delegate* take(Delegate*& slot) {
    Delegate* d = slot;
    slot = nullptr;
    return d;
}
}  // namespace

namespace video {
// Each destructor clears its own interface's slot, so an object that implements several of these
// interfaces is forgotten once for each.
InitDelegate::~InitDelegate() { AMoAdPlugin::forget(this); }
PrepareDelegate::~PrepareDelegate() { AMoAdPlugin::forget(this); }
TriggerDelegate::~TriggerDelegate() { AMoAdPlugin::forget(this); }
ClickTriggerDelegate::~ClickTriggerDelegate() { AMoAdPlugin::forget(this); }
LandingPageDelegate::~LandingPageDelegate() { AMoAdPlugin::forget(this); }
}  // namespace video

void AMoAdPlugin::initialize(const std::string& activityName, const std::string& sdkKey1, const std::string& sdkKey2,
                             video::InitDelegate* delegate) {
    HostCallLog::record({kModule, "initialize", {activityName, keyMark(sdkKey1), keyMark(sdkKey2)}});
    state().init = delegate;
    // The posted call looks the delegate up when it runs: if it was destroyed or answered by then,
    // nothing happens. Turning auto-answer on later does not answer a request that is already
    // pending.
    if (state().autoAnswer) engine::MainThreadQueue::post([] { answerInit(true); });
}

void AMoAdPlugin::prepareAd(video::PrepareDelegate* delegate) {
    HostCallLog::record({kModule, "prepareAd", {}});
    state().prepare = delegate;
    if (state().autoAnswer) engine::MainThreadQueue::post([] { answerPrepare(true); });
}

void AMoAdPlugin::requestTrigger(const std::string& sdkKey1, const std::string& sdkKey2,
                                 video::TriggerDelegate* delegate) {
    HostCallLog::record({kModule, "requestTrigger", {keyMark(sdkKey1), keyMark(sdkKey2)}});
    state().trigger = delegate;
    if (state().autoAnswer) engine::MainThreadQueue::post([] { answerTrigger(true); });
}

std::string AMoAdPlugin::createUserId(int length) {
    HostCallLog::record({kModule, "createUserId", {std::to_string(length)}});
    // The zeros go between the u and the counter: the third user with length 5 gets u0003. A
    // longer id is not cut, so the tenth user with length 2 gets u10; a zero or negative length
    // means no padding.
    std::string id = std::to_string(++state().usersCreated);
    id.insert(id.begin(), 'u');
    size_t wanted = length > 0 ? static_cast<size_t>(length) : 0;
    if (id.size() < wanted) id.insert(1, wanted - id.size(), '0');
    return id;
}

void AMoAdPlugin::setLandingPageDelegate(video::LandingPageDelegate* delegate) {
    HostCallLog::record({kModule, "setLandingPageDelegate", {delegate ? "<delegate>" : "<none>"}});
    state().landingPage = delegate;
}

void AMoAdPlugin::triggerClick(const std::string& activityName, const std::string& triggerKey,
                               const std::string& campaignId, const std::string& userId, const std::string& userId2,
                               const std::string& sdkKey1, const std::string& sdkKey2,
                               video::ClickTriggerDelegate* delegate) {
    HostCallLog::record({kModule,
                         "triggerClick",
                         {activityName, triggerKey, campaignId, userId, userId2, keyMark(sdkKey1), keyMark(sdkKey2)}});
    // The order matters: deliverConversion() reads indexes 1 to 3 as trigger key, campaign id and
    // user id.
    state().clickTexts = {activityName, triggerKey, campaignId, userId, userId2, sdkKey1, sdkKey2};
    state().click = delegate;
}

void AMoAdPlugin::answerInit(bool success, const std::string& message) {
    video::InitDelegate* d = take(state().init);
    if (!d) return;
    success ? d->initSuccess() : d->initFailure(message.c_str());
}

void AMoAdPlugin::answerPrepare(bool success, const std::string& message) {
    video::PrepareDelegate* d = take(state().prepare);
    if (!d) return;
    success ? d->prepareAdSuccess() : d->prepareAdFailure(message.c_str());
}

void AMoAdPlugin::answerTrigger(bool success) {
    video::TriggerDelegate* d = take(state().trigger);
    if (!d) return;
    success ? d->triggerSuccess(kTriggerUrl, kTriggerKey, kCampaignId) : d->triggerFailure("E001", "no video to offer");
}

void AMoAdPlugin::deliverConversion() {
    // Read, not taken: the click stays pending, so one click can get several conversions or
    // errors.
    video::ClickTriggerDelegate* d = state().click;
    if (!d) {
        engine::log("AMoAd: no trigger click to report a conversion for");
        return;
    }
    const auto& t = state().clickTexts;
    d->conversion(t[1].c_str(), t[2].c_str(), t[3].c_str());
}

void AMoAdPlugin::deliverConversionError(const std::string& message) {
    if (video::ClickTriggerDelegate* d = state().click) d->conversionError(message.c_str());
}

void AMoAdPlugin::closeLandingPage() {
    // Ends the click before the callback, so a new click started inside closeVideoLP() is not
    // wiped.
    state().click = nullptr;
    if (video::LandingPageDelegate* d = state().landingPage) d->closeVideoLP();
}

void AMoAdPlugin::failLandingPage() {
    state().click = nullptr;
    if (video::LandingPageDelegate* d = state().landingPage) d->failVideoLP();
}

void AMoAdPlugin::playVideo(VideoOutcome outcome) {
    if (!state().click) {
        engine::log("AMoAd: no trigger click is pending; no video plays");
        return;
    }
    // The conversion or its error must come first: the landing-page call ends the click, and after
    // it no delegate would be left to tell.
    switch (outcome) {
        case VideoOutcome::Watched:
            deliverConversion();
            closeLandingPage();
            break;
        case VideoOutcome::WatchedLandingPageFails:
            deliverConversion();
            failLandingPage();
            break;
        case VideoOutcome::Failed:
            deliverConversionError("the video could not be played");
            failLandingPage();
            break;
    }
}

void AMoAdPlugin::setAutoAnswer(bool on) { state().autoAnswer = on; }
const std::array<std::string, 7>& AMoAdPlugin::lastClickTexts() { return state().clickTexts; }
bool AMoAdPlugin::clickPending() { return state().click != nullptr; }
// Drops the delegates without calling them, turns auto-answer off and restarts the user counter.
// Answers still queued then find empty slots.
void AMoAdPlugin::reset() { state() = State{}; }

void AMoAdPlugin::forget(const void* delegate) {
    // Runs inside the interface's destructor, when the derived object is already gone, so it may
    // compare addresses but must not call the delegate.
    auto& s = state();
    if (s.init == delegate) s.init = nullptr;
    if (s.prepare == delegate) s.prepare = nullptr;
    if (s.trigger == delegate) s.trigger = nullptr;
    if (s.click == delegate) s.click = nullptr;
    if (s.landingPage == delegate) s.landingPage = nullptr;
}

}  // namespace host
