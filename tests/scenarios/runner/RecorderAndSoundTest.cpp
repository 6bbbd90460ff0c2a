// What the runner records (log lines, notifications with their object, host calls from any
// thread, audio calls on their way to the device) and the SDL_mixer device itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "desktop/core/audio/SdlMixerBackend.h"
#include "desktop/core/record/AudioTap.h"
#include "desktop/core/record/EventRecorder.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "host/calls/HostCallLog.h"

namespace {

// Checks recording and playback: an EventRecorder that collects log lines, notifications and host
// calls between attach and detach, an AudioTap that reports audio calls while handing them to the
// backend it wraps, and an SdlMixerBackend on a dummy device. The recorder and the tap listen to
// process-wide services, so the tests drive those services as the game would and then read back
// what was collected.
TEST(EventRecorderTest, RecordsLogNotificationsAndHostCallsWhileAttached) {
    desktop::EventRecorder recorder;
    recorder.keepInMemory(true);
    recorder.attach();
    // Records carry the clock last set here, so the log line below is stamped frame 42, time 0.7.
    recorder.setClock(42, 0.7);
    engine::log("hello %d", 5);
    engine::Sprite* sender = engine::Sprite::create();
    engine::NotificationCenter::getInstance()->postNotification("point_update", sender);
    engine::NotificationCenter::getInstance()->postNotification("sim_game_cleared");
    std::thread java([] {
        host::HostCallLog::record({"org/raisegame/host/AppActivity", "trackEvent", {"a", "b", ""}});
    });
    // Joining before detach makes sure the other thread's call arrives while the recorder still
    // listens.
    java.join();
    recorder.detach();
    engine::log("after detach");

    const auto logs = recorder.recordsOf("log");
    ASSERT_EQ(logs.size(), 1U);
    EXPECT_EQ(logs[0]["line"], "hello 5");
    EXPECT_EQ(logs[0]["frame"], 42);
    EXPECT_EQ(logs[0]["t"], 0.7);

    const auto posts = recorder.recordsOf("notification");
    ASSERT_EQ(posts.size(), 2U);
    EXPECT_EQ(posts[0]["name"], "point_update");
    EXPECT_EQ(posts[0]["object"], "engine::Sprite");
    // A notification posted without a sender is recorded with a JSON null, not an empty string.
    EXPECT_TRUE(posts[1]["object"].is_null());

    const auto calls = recorder.recordsOf("host");
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0]["method"], "trackEvent");
    EXPECT_EQ(calls[0]["args"], nlohmann::json::array({"a", "b", ""}));
}

TEST(AudioTapTest, ReportsEachCallAndPassesItOn) {
    std::vector<std::string> heard;
    auto device = std::make_unique<engine::RecordingAudioBackend>();
    // Taken before the move below gives the device to the tap; it stays valid only as long as the
    // engine keeps that tap.
    engine::RecordingAudioBackend* behind = device.get();
    engine::SimpleAudioEngine::getInstance()->setBackend(std::make_unique<desktop::AudioTap>(
        std::move(device), [&](const engine::AudioCall& call) { heard.push_back(call.toString()); }));
    auto* audio = engine::SimpleAudioEngine::getInstance();
    audio->playBackgroundMusic("Sounds/game.mp3", true);
    const unsigned id = audio->playEffect("Sounds/ng.mp3");
    audio->stopEffect(id);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(heard, behind->callLines());
    // Guards heard[1], the second call: music, effect and stop give at least three entries.
    ASSERT_GE(heard.size(), 3U);
    EXPECT_NE(heard[1].find("playEffect(Sounds/ng.mp3, id=" + std::to_string(id)), std::string::npos) << heard[1];
}

class SdlMixerBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before a test creates its mixer, because SDL chooses the driver when audio is
        // initialised.
        setenv("SDL_AUDIODRIVER", "dummy", 1);  // a device that needs no sound card
        engine::FileUtils::setContentRoot(RG_TEST_CONTENT);
        engine::Log::startCapture();
    }
    static int linesWith(const std::string& fragment) {
        int n = 0;
        for (const auto& line : engine::Log::captured()) n += line.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }
};

TEST_F(SdlMixerBackendTest, AMissingSoundIsOneLogLineAndSilence) {
    desktop::SdlMixerBackend mixer;
    ASSERT_TRUE(mixer.deviceOpen());
    EXPECT_FALSE(mixer.playEffect(1, "Sounds/missing.mp3", {}));
    EXPECT_FALSE(mixer.playEffect(2, "Sounds/missing.mp3", {}));
    mixer.playMusic("Sounds/missing_bgm.mp3", true);
    EXPECT_FALSE(mixer.isMusicPlaying());
    // Both plays return false, but the missing file is logged once, not once per call.
    EXPECT_EQ(linesWith("\"Sounds/missing.mp3\" not found"), 1);
    EXPECT_EQ(linesWith("\"Sounds/missing_bgm.mp3\" not found"), 1);
}

TEST_F(SdlMixerBackendTest, ContentSoundsPlayAndStop) {
    desktop::SdlMixerBackend mixer;
    ASSERT_TRUE(mixer.deviceOpen());
    engine::EffectParams looping;
    // A looping effect cannot run out by itself before stopEffect is called.
    looping.loop = true;
    looping.pan = -1.0f;
    EXPECT_TRUE(mixer.playEffect(7, "Sounds/ng.mp3", looping))
        << (engine::Log::captured().empty() ? "" : engine::Log::captured().back());
    mixer.stopEffect(7);
    mixer.playMusic("Sounds/game.mp3", true);
    EXPECT_TRUE(mixer.isMusicPlaying());
    mixer.stopMusic(true);
    EXPECT_FALSE(mixer.isMusicPlaying());
}

}  // namespace
