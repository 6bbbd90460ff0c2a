/*
 * Simulates the ad module with a few flags and a counter, and records each call in HostCallLog.
 * The call is recorded before the state is checked, so a show that is refused still appears in the
 * log. Creating the banner or interstitial is what lets the matching show call take effect.
 */
#include "host/nend/NendAdModule.h"

#include "engine/base/Log.h"
#include "host/calls/HostCallLog.h"

namespace host {
namespace {
constexpr const char* kModule = "nend";

// Carries no lock, unlike the call log, so these functions and getters belong on one thread.
struct State {
    bool bannerCreated = false;
    bool bannerVisible = false;
    bool interstitialCreated = false;
    int interstitialsShown = 0;
};
State& state() {
    static State s;
    return s;
}

// Keys are secrets: the record keeps only whether one was given.
std::string keyMark(const std::string& key) { return key.empty() ? "<no key>" : "<key>"; }
}  // namespace

void NendAdModule::createBottomBanner(const std::string& apiKey, const std::string& spotId) {
    HostCallLog::record({kModule, "createBottomBanner", {keyMark(apiKey), spotId}});
    state().bannerCreated = true;
    // A new banner is visible at once, without showBanner.
    state().bannerVisible = true;
}

void NendAdModule::showBanner() {
    HostCallLog::record({kModule, "showBanner", {}});
    if (!state().bannerCreated) {
        engine::log("nend: no banner view to show");
        return;
    }
    state().bannerVisible = true;
}

void NendAdModule::hideBanner() {
    HostCallLog::record({kModule, "hideBanner", {}});
    // Only visibility changes; bannerCreated stays set, so a later showBanner works without
    // creating the banner again.
    state().bannerVisible = false;
}

void NendAdModule::createInterstitial(const std::string& apiKey, const std::string& spotId) {
    HostCallLog::record({kModule, "createInterstitial", {keyMark(apiKey), spotId}});
    state().interstitialCreated = true;
}

void NendAdModule::showInterstitial() {
    HostCallLog::record({kModule, "showInterstitial", {}});
    if (!state().interstitialCreated) {
        engine::log("nend: interstitial not created yet; nothing shown");
        return;
    }
    // Counts successful shows only: one show before creation and two after it give 2.
    ++state().interstitialsShown;
}

bool NendAdModule::bannerCreated() { return state().bannerCreated; }
bool NendAdModule::bannerVisible() { return state().bannerVisible; }
bool NendAdModule::interstitialCreated() { return state().interstitialCreated; }
int NendAdModule::interstitialsShown() { return state().interstitialsShown; }
// Clears the simulated ads but not the calls already recorded in HostCallLog.
void NendAdModule::reset() { state() = State{}; }

}  // namespace host
