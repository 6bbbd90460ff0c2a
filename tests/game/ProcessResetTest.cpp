// The reset every test starts and ends with: whatever one test leaves in the process, the
// next one finds as a fresh process has it.
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "Host/AdManager.h"
#include "Tallix/Tallix.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Seams.h"
#include "engine/base/Settings.h"
#include "engine/base/UserDefault.h"
#include "engine/events/NotificationCenter.h"
#include "engine/network/HttpClient.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/calls/HostCallLog.h"
#include "host/nend/NendAdModule.h"
#include "host/push/GrowthPush.h"
#include "host/video/AMoAdPlugin.h"
#include "support/ProcessReset.h"

namespace {

// One kind of state a test can leave behind. The test runs leave for all rows, resets once, then
// asks fresh of all rows. fresh may itself act on the process, for instance post a notification or
// write a log line, to see whether something left over still reacts.
struct Leftover {
    const char* what;
    std::function<void()> leave;
    std::function<bool()> fresh;
};

// These counters are globals so that callbacks need no captures and can still count safely if one
// outlives its test. The reset does not know of them.
int gHandlerRuns = 0;
int gHookRuns = 0;
int gListenerRuns = 0;

void sendToNowhere() {
    auto* request = new engine::network::HttpRequest();
    request->setUrl("http://127.0.0.1:9/");
    request->setHandler([](const engine::network::HttpResponse&) { ++gHandlerRuns; });
    engine::network::HttpClient::getInstance()->send(request);
    // Drops the creator's own reference, after send() so that it holds throughout that call.
    request->release();
}

bool transfersEnded() {
    engine::network::HttpClient* client = engine::network::HttpClient::getInstance();
    // Read before poll(), which could itself finish a transfer and hide that one was still
    // pending. The poll then gives a leftover transfer its chance to call the handler, which must
    // not have run at all.
    const bool none = client->pendingCount() == 0;
    client->poll();
    return none && gHandlerRuns == 0;
}

void storeAValue() {
    engine::UserDefault::getInstance()->setIntegerForKey("left_over", 7);
    // Flushed so that the value does not stay in memory alone, and forgetting it there is not
    // enough.
    engine::UserDefault::getInstance()->flush();
}

bool storeClosedAndEmpty() {
    // The path is taken before the lookup below, so that it shows the state the reset left and not
    // one the lookup may bring about.
    const bool closed = engine::UserDefault::getInstance()->filePath().empty();
    // -1 is the default passed in, so it comes back only if the key is absent; the stored 7 would
    // come back as 7.
    return closed && engine::UserDefault::getInstance()->getIntegerForKey("left_over", -1) == -1;
}

int gSinkLines = 0;

// Logs a line and looks where it went. An empty capture after that line shows that capturing is
// off, not merely that the old lines were dropped. The sink's count is compared with its value
// just before, since lines logged ahead of the reset have already raised it.
bool logBackToStandardError() {
    const int sunk = gSinkLines;
    engine::log("after the reset");
    return engine::Log::captured().empty() && gSinkLines == sunk;
}

TEST(ProcessResetTest, EveryPieceOfProcessStateIsFreshAfterwards) {
    // Set back here because the test can run more than once in a process, as with --gtest_repeat,
    // and the checks for the handler and the hook expect exactly 0.
    gHandlerRuns = 0;
    gHookRuns = 0;
    gListenerRuns = 0;
    const Leftover leftovers[] = {
        {"a transfer in flight", sendToNowhere, transfersEnded},
        {"a running scene",
         [] {
             engine::Director::getInstance()->runWithScene(engine::Scene::create());
             engine::Director::getInstance()->stepFrames(1, 1.0f / 60.0f);
         },
         [] { return engine::Director::getInstance()->getRunningScene() == nullptr; }},
        {"a post hook",
         [] {
             engine::NotificationCenter::getInstance()->setPostHook(
                 [](const std::string&, engine::Ref*) { ++gHookRuns; });
         },
         [] {
             // Posting is the only probe used: a hook still in place would run and raise the
             // count.
             engine::NotificationCenter::getInstance()->postNotification("after_the_reset");
             return gHookRuns == 0;
         }},
        {"a cached frame",
         [] {
             // Built in memory at 2 by 2, so this row needs no picture file.
             engine::Texture2D* texture = engine::Texture2D::createWithSize("left.png", 2, 2);
             engine::SpriteFrameCache::getInstance()->addSpriteFrame(
                 engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 2, 2)), "left.png");
         },
         [] { return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("left.png") == nullptr; }},
        {"a cached texture", [] { engine::TextureCache::getInstance()->addImage("splash.png"); },
         [] { return engine::TextureCache::getInstance()->getTextureForKey("splash.png") == nullptr; }},
        {"a recording audio back end at a low volume",
         [] {
             engine::RecordingAudioBackend::install();
             engine::SimpleAudioEngine::getInstance()->setBackgroundMusicVolume(0.25f);
         },
         [] { return engine::SimpleAudioEngine::getInstance()->getBackgroundMusicVolume() == 1.0f; }},
        {"a setting and another content root",
         [] {
             engine::Settings::set("RG_LEFT_OVER", "x");
             // Rows run in order, so each leave below this one works with the content root at
             // /nowhere. A row that needs a file from the pack belongs above it.
             engine::FileUtils::setContentRoot("/nowhere");
         },
         [] {
             // The expected root is whatever the RG_CONTENT_ROOT setting gives, not a fixed path,
             // so the check holds wherever the content lies.
             return engine::Settings::get("RG_LEFT_OVER").empty() &&
                    engine::FileUtils::contentRoot() == engine::Settings::get("RG_CONTENT_ROOT");
         }},
        {"a stored value in the per-user data folder", storeAValue, storeClosedAndEmpty},
        {"a pinned clock and scripted draws",
         [] {
             engine::WallClock::set(5);
             engine::Random::script({1});
             // One draw is made so that the draw count is above zero before the reset.
             engine::Random::draw32();
         },
         [] { return !engine::WallClock::isFixed() && engine::Random::drawCount() == 0; }},
        {"a fixed time zone", [] { engine::LocalTime::setUtcOffset(3600 * 5 + 1800); },
         [] {
             // Compares with the system's own zone at time 0. The offset left behind is 19800
             // seconds, which puts that moment at 05:30, so its minute is 30 where a zone of whole
             // hours has 0.
             std::tm system{};
             const time_t epoch = 0;
             localtime_r(&epoch, &system);
             return engine::LocalTime::at(0).tm_min == system.tm_min;
         }},
        {"captured log lines and a sink",
         [] {
             engine::Log::startCapture();
             engine::Log::setSink([](const std::string&) { ++gSinkLines; });
             engine::log("before the reset");
         },
         logBackToStandardError},
        {"recorded host calls and module state",
         [] {
             // Installed before the first record, so the listener has already counted calls when
             // the reset comes. That is why the check below compares two counts instead of
             // expecting 0.
             host::HostCallLog::setListener([](const host::HostCall&) { ++gListenerRuns; });
             host::HostCallLog::record({"left", "over", {}});
             host::NendAdModule::createBottomBanner("key", "spot");
             host::GrowthPush::clearBadge();
             host::AMoAdPlugin::triggerClick("activity", "key", "cid", "u1", "u2", "k1", "k2", nullptr);
         },
         [] {
             // Evaluated before the probing call below, which adds an entry to the log and would
             // make calls() non-empty.
             const bool fresh = host::HostCallLog::calls().empty() && !host::NendAdModule::bannerCreated() &&
                                host::GrowthPush::badgeClears() == 0 && host::AMoAdPlugin::lastClickTexts()[0].empty();
             const int heard = gListenerRuns;
             host::HostCallLog::record({"after", "reset", {}});
             // Takes the probing call out again, so that the check leaves no entry of its own
             // behind.
             host::HostCallLog::clear();
             return fresh && gListenerRuns == heard;
         }},
        {"an advertising configuration and a loaded banner",
         [] {
             Tallix::setJsonData(nlohmann::json{{"1", {{{"ad_network_id", "5"}}}}});
             Ads::AdManager::loadBanner(engine::Vec2());
         },
         [] { return Tallix::getAdSetting().empty() && Ads::AdManager::getLoadedBannerNetwork() == -1; }},
        // Last: a frame in an earlier row would run it.
        {"queued frame-loop work", [] { engine::MainThreadQueue::post([] {}); },
         [] { return engine::MainThreadQueue::pendingCount() == 0; }},
    };
    // Everything is left at once, before a single reset, so the reset also has to cope with these
    // states side by side.
    for (const Leftover& leftover : leftovers) leftover.leave();
    testsupport::resetProcess();
    // EXPECT lets the remaining rows be checked after one fails, and each failure is named by its
    // row.
    for (const Leftover& leftover : leftovers) EXPECT_TRUE(leftover.fresh()) << leftover.what;
}

}  // namespace
