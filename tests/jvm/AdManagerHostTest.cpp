/*
 * Checks which ad network's host calls come out of the ad manager for a given configuration. A
 * test feeds JSON to Tallix, drives the manager and compares the recorded method names, in order,
 * with the expected ones. The banner tests hinge on order: a load fixes the network that later
 * show and hide calls use, while without a load the configuration current at the call decides.
 */
#include <nlohmann/json.hpp>

#include "Common/DataManager.h"
#include "Host/AdManager.h"
#include "Tallix/Tallix.h"
#include "host/nend/NendAdModule.h"
#include "jvm/JvmTestSupport.h"

using Ads::AdManager;
using host::HostCall;
using testsupport::activityClass;

namespace {

class AdManagerHostTest : public testsupport::JvmTest {
protected:
    // Banner settings are a list under key "1", interstitial settings a list under key "3"; both
    // hold the network id as text.
    static void configureBanner(const char* network) { Tallix::setJsonData({{"1", {{{"ad_network_id", network}}}}}); }
    static void configureInterstitial(const char* network) {
        Tallix::setJsonData({{"3", {{{"ad_network_id", network}, {"frequency", "100"}}}}});
    }
    static std::vector<std::string> methods() {
        std::vector<std::string> out;
        // Activity calls go by method name alone; other classes keep theirs in front, as in
        // "nend.hideBanner".
        for (const auto& c : calls())
            out.push_back(c.className == activityClass() ? c.method : c.className + "." + c.method);
        return out;
    }
};

using Methods = std::vector<std::string>;

TEST_F(AdManagerHostTest, BannerLoadedBeforeTheConfigurationIsShownAndHiddenWhereItWasLoaded) {
    AdManager::loadBanner({0, 1036});  // no configuration yet: Adfurikun
    configureBanner("5");              // the reply arrives and names nend
    AdManager::showBanner();
    AdManager::hideBanner();
    EXPECT_EQ(methods(), (Methods{"adfurikunLoadBanner", "showAdfurikunBanner", "hideAdfurikunBanner"}));
}

TEST_F(AdManagerHostTest, NendBannerStaysWithNendWhenTheConfigurationChanges) {
    configureBanner("5");
    AdManager::loadBanner({0, 1036});
    configureBanner("1");
    AdManager::hideBanner();
    EXPECT_EQ(methods(), (Methods{"nend.createBottomBanner", "nend.hideBanner"}));
    EXPECT_FALSE(host::NendAdModule::bannerVisible());
}

TEST_F(AdManagerHostTest, AfterAdvertisingRemovalTheBannerIsStillHiddenAndNeverShownAgain) {
    AdManager::loadBanner({0, 1036});
    // Id "0" makes no host call for a banner that was not loaded, but this one was loaded with
    // Adfurikun, so the hide still has to go there.
    configureBanner("0");
    common::DataManager::getInstance()->setAdDeleted(true);
    AdManager::hideBanner();
    // With advertising removed, neither of these two calls may add to the log.
    AdManager::showBanner();
    AdManager::loadBanner({0, 1036});
    EXPECT_EQ(methods(), (Methods{"adfurikunLoadBanner", "hideAdfurikunBanner"}));
}

TEST_F(AdManagerHostTest, BannerWithoutALoadFollowsTheConfiguration) {
    configureBanner("0");
    AdManager::showBanner();
    AdManager::hideBanner();
    EXPECT_TRUE(calls().empty());
    configureBanner("7");  // an unknown id is Adfurikun
    AdManager::hideBanner();
    EXPECT_EQ(methods(), (Methods{"hideAdfurikunBanner"}));
}

TEST_F(AdManagerHostTest, InterstitialDispatchByNetwork) {
    struct Case {
        const char* network;  // nullptr: no configuration
        Methods image, text;
    };
    const Case cases[] = {
        {nullptr, {"showAdfurikunIntersAd"}, {"showAdfurikunIntersAd"}},
        {"0", {}, {}},
        {"1", {"showAdfurikunIntersAd"}, {"showAdfurikunIntersAd"}},
        {"3", {"showAdfurikunIntersAd"}, {"showAdfurikunIntersAd"}},
        {"5", {"nend.showInterstitial"}, {}},
    };
    for (const Case& c : cases) {
        Tallix::reset();
        if (c.network) configureInterstitial(c.network);
        host::HostCallLog::clear();
        AdManager::showAllScreenImage();
        EXPECT_EQ(methods(), c.image) << (c.network ? c.network : "none");
        // Cleared again so that the image call does not count as a text call; with "5" the image
        // shows through nend and the text shows nothing.
        host::HostCallLog::clear();
        AdManager::showAllScreenText();
        EXPECT_EQ(methods(), c.text) << (c.network ? c.network : "none");
    }
}

TEST_F(AdManagerHostTest, StoryListInterstitialWithAnUnknownNetworkGoesToAdfurikun) {
    nlohmann::json inters = nlohmann::json::array();
    // Entries 0 to 4 name nend and entry 5 names "3", so picking one of the first five would log
    // nend.showInterstitial instead.
    for (int i = 0; i <= 5; ++i) inters.push_back({{"ad_network_id", i == 5 ? "3" : "5"}, {"frequency", "10"}});
    Tallix::setJsonData({{"3", inters}});
    AdManager::showAllScreenImage("inters_story");
    EXPECT_EQ(methods(), Methods{"showAdfurikunIntersAd"});
}

}  // namespace
