#pragma once
// Stand-in for nend's native advertising module: a bottom banner view and an interstitial,
// each created from an API key and a spot id. Calls are recorded under "nend"; showing or
// hiding before creating is harmless (logged, nothing shown).
#include <string>

namespace host {

class NendAdModule {
public:
    static void createBottomBanner(const std::string& apiKey, const std::string& spotId);
    static void showBanner();
    static void hideBanner();
    static void createInterstitial(const std::string& apiKey, const std::string& spotId);
    static void showInterstitial();

    // What a player would see; for tests and the runner.
    static bool bannerCreated();
    static bool bannerVisible();
    static bool interstitialCreated();
    static int interstitialsShown();
    static void reset();
};

}  // namespace host
