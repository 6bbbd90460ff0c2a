/*
 * Drives the native wrappers for ads, analytics, notifications, sharing and the Tallix queries
 * against a real embedded JVM, and compares what the Java side recorded with what was asked.
 * Outward calls are checked through the host call log, queries through their answers, and failures
 * through the captured engine log. Class names can be set through settings, so a test can point a
 * wrapper at a class that lacks the method or does not exist. After a failure the tests make
 * another call, because a failed one must leave the JVM usable.
 */
#include <functional>
#include <thread>

#include "Host/Adfurikun.h"
#include "Host/AppTweet.h"
#include "Host/GameFeat.h"
#include "Host/GoogleAnalytics.h"
#include "Host/LocalNotification.h"
#include "Host/Metaps.h"
#include "Host/OpenUrl.h"
#include "Host/Review.h"
#include "Host/SnsShare.h"
#include "Tallix/Tallix.h"
#include "jvm/JvmTestSupport.h"

using host::HostCall;
using testsupport::activityClass;

namespace {

class HostBridgeTest : public testsupport::JvmTest {};

HostCall activity(const char* method, std::vector<std::string> args = {}) {
    return {activityClass(), method, std::move(args)};
}

// Each outward call reaches its host method (so its name and signature match the Java
// host's) with its arguments in order.
TEST_F(HostBridgeTest, EachOutwardCallReachesItsHostMethodWithItsArguments) {
    struct Row {
        const char* name;
        std::function<void()> call;
        HostCall expected;
    };
    // The rows also pin down what gets dropped or changed on the way. The numbers given to
    // loadBanner and loadIcon, and the last number of trackEvent (7 in one row), do not appear in
    // the expected arguments; null texts become empty ones; the 600 and 1 of the notification are
    // compared as text.
    const Row rows[] = {
        {"interstitial", [] { Ads::Adfurikun::showIntersAd(); }, activity("showAdfurikunIntersAd")},
        {"load banner", [] { Ads::Adfurikun::loadBanner(10, 1036); }, activity("adfurikunLoadBanner")},
        {"show banner", [] { Ads::Adfurikun::showBanner(); }, activity("showAdfurikunBanner")},
        {"hide banner", [] { Ads::Adfurikun::hideBanner(); }, activity("hideAdfurikunBanner")},
        {"load icon", [] { Ads::Adfurikun::loadIcon(1, 2); }, activity("adfurikunLoadIcon")},
        {"show icon", [] { Ads::Adfurikun::showIcon(); }, activity("showAdfurikunIcon")},
        {"hide icon", [] { Ads::Adfurikun::hideIcon(); }, activity("hideAdfurikunIcon")},
        {"event", [] { Ext::GoogleAnalytics::trackEvent("Talk", "op_01", "", 0); },
         activity("trackEvent", {"Talk", "op_01", ""})},
        {"event without texts", [] { Ext::GoogleAnalytics::trackEvent(nullptr, "a", nullptr, 7); },
         activity("trackEvent", {"", "a", ""})},
        {"view", [] { Ext::GoogleAnalytics::trackView("main"); }, activity("trackView", {"main"})},
        {"notification", [] { Ext::LocalNotification::show("スクラッチが回復しました", 600, 1); },
         activity("showLocalNotification", {"スクラッチが回復しました", "600", "1"})},
        {"cancel notification", [] { Ext::LocalNotification::cancel(1); }, activity("cancelLocalNotification", {"1"})},
        {"open url", [] { Ext::OpenUrl::show("https://store.example/app?id=1&x=2"); },
         activity("showOpenUrl", {"https://store.example/app?id=1&x=2"})},
        {"review", [] { Ext::Review::popupShow(); }, activity("ReviewGoogleReview")},
        {"twitter share", [] { Ext::SnsShare::showTweetDialog("育てた！", "/data/shot.png"); },
         activity("snsPost", {"育てた！", "/data/shot.png", "com.twitter"})},
        {"facebook share", [] { Ext::SnsShare::showFbDialog("育てた！", "/data/shot.png"); },
         activity("snsPost", {"育てた！", "/data/shot.png", "com.facebook.katana"})},
        {"tweet text", [] { Ext::SnsShare::showTweetDialog("hello"); }, activity("showTweetDialog", {"hello"})},
        {"app tweet", [] { Ext::AppTweet::showTweetDialog("やあ 😀"); }, activity("showTweetDialog", {"やあ 😀"})},
        {"offer wall", [] { Ads::Metaps::offerWall(); }, {"org/raisegame/host/OfferWall", "goMetapsOfferWall", {}}},
        {"game wall", [] { Ads::GameFeat::show(); }, {"org/raisegame/host/GameWall", "showWall", {}}},
        {"C entry", [] { AdfurikunShowBannerJni(); }, activity("showAdfurikunBanner")},
        {"C analytics entry", [] { trackEventJNI("a", "b", "c", 1); }, activity("trackEvent", {"a", "b", "c"})},
    };
    for (const Row& row : rows) {
        // The log is emptied per row, so a row fails on an extra call as well as on a missing one.
        host::HostCallLog::clear();
        row.call();
        EXPECT_EQ(calls(), std::vector<HostCall>{row.expected}) << row.name;
    }
}

TEST_F(HostBridgeTest, OfferWallLogsOnlyWhenTheHostClassIsThere) {
    Ads::Metaps::offerWall();
    EXPECT_TRUE(engine::Log::capturedContains("MetapsJni -> Metaps - goMetapsOfferWall"));
    // Without this the line from the first call would still be found below.
    engine::Log::clearCaptured();
    engine::Settings::set("RG_OFFERWALL_CLASS", "org/raisegame/host/NoSuchWall");
    Ads::Metaps::offerWall();
    EXPECT_FALSE(engine::Log::capturedContains("MetapsJni -> Metaps - goMetapsOfferWall"));
}

// None of these may reach the host, although the two-text Twitter and Facebook overloads do post.
TEST_F(HostBridgeTest, LineShareAndTheUnusedOverloadsCallNothing) {
    Ext::SnsShare::showLineDialog("text");
    Ext::SnsShare::showTweetDialog("a", "b", "c");
    Ext::SnsShare::showFbDialog("a");
    Ext::SnsShare::showFbDialog("a", "b", "c");
    EXPECT_TRUE(calls().empty());
}

TEST_F(HostBridgeTest, MissingHostClassOrMethodDoesNothingAndTheNextCallWorks) {
    engine::Settings::set("RG_HOST_ACTIVITY_CLASS", "org/raisegame/host/NoSuchActivity");
    Ext::GoogleAnalytics::trackEvent("a", "b", "c", 0);
    Ads::Adfurikun::showBanner();
    Ext::LocalNotification::cancel(1);
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(engine::Log::capturedContains("host class org/raisegame/host/NoSuchActivity not found"));

    // A class without the method.
    engine::Settings::set("RG_HOST_ACTIVITY_CLASS", "org/raisegame/host/GameWall");
    // GameWall exists, so the class lookup succeeds and the method lookup fails; "()V" in the log
    // line is the JNI signature for no arguments and no result.
    Ext::Review::popupShow();
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(engine::Log::capturedContains("ReviewGoogleReview()V not found"));

    // Unsetting brings back the default activity, and the same call that failed now arrives, so
    // the failed lookup was not kept.
    engine::Settings::unset("RG_HOST_ACTIVITY_CLASS");
    Ext::Review::popupShow();
    EXPECT_EQ(calls(), std::vector<HostCall>{activity("ReviewGoogleReview")});
}

TEST_F(HostBridgeTest, ExceptionInAHostMethodIsClearedAndLoggedAndTheNextCallWorks) {
    // The failing call is still recorded, which is why the list below has three entries.
    host::JavaHostControl::failNextCall("trackEvent");
    Ext::GoogleAnalytics::trackEvent("a", "b", "c", 0);
    EXPECT_TRUE(engine::Log::capturedContains("java.lang.IllegalStateException: host method trackEvent failed"));
    // A Java exception left pending would be fatal here under the JVM's extra JNI checks.
    Ext::GoogleAnalytics::trackEvent("d", "e", "f", 0);
    Ads::Adfurikun::showIntersAd();
    EXPECT_EQ(calls(),
              (std::vector<HostCall>{activity("trackEvent", {"a", "b", "c"}), activity("trackEvent", {"d", "e", "f"}),
                                     activity("showAdfurikunIntersAd")}));

    // A query that throws answers an empty text, and the next one gives the version stored by
    // SetUp.
    host::JavaHostControl::failNextCall("getVersionNo");
    EXPECT_EQ(Tallix::getVersionNo(), "");
    EXPECT_EQ(Tallix::getVersionNo(), "1.0.0");
}

TEST_F(HostBridgeTest, HostQueriesAnswerTheirTextsAndNullBecomesEmpty) {
    // The emoji lies outside the Basic Multilingual Plane: JNI's modified UTF-8 writes it as two
    // surrogates of three bytes each, standard UTF-8 as four bytes, so it comes back intact only
    // if the conversion handles that.
    host::JavaHostControl::setTallixTexts("版 1.0 😀", "id&x=1");
    EXPECT_EQ(Tallix::getVersionNo(), "版 1.0 😀");
    EXPECT_EQ(Tallix::getUniqueId(), "id&x=1");
    host::JavaHostControl::setTallixTexts(std::nullopt, std::nullopt);
    EXPECT_EQ(Tallix::getVersionNo(), "");
    EXPECT_EQ(Tallix::getUniqueId(), "");
    engine::Settings::set("RG_TALLIX_HOST_CLASS", "org/raisegame/host/Missing");
    EXPECT_EQ(Tallix::getVersionNo(), "");
}

TEST_F(HostBridgeTest, CallsFromAnotherThreadAttachIt) {
    // A new native thread has no JNI environment until it is attached to the JVM, so the wrapper
    // has to see to that itself.
    std::thread worker([] { Ext::GoogleAnalytics::trackView("from a worker"); });
    worker.join();
    EXPECT_EQ(calls(), std::vector<HostCall>{activity("trackView", {"from a worker"})});
}

TEST_F(HostBridgeTest, ManyCallsKeepNoReferences) {
    // Every call deletes its strings and class; leaked local references on this thread
    // would pile up here (and trip the JVM's checks).
    for (int i = 0; i < 5000; ++i) Ext::SnsShare::showTweetDialog("text", "image");
    EXPECT_EQ(calls().size(), 5000u);
}

}  // namespace
