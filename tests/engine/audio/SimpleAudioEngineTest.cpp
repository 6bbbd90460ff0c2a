/*
 * Drives SimpleAudioEngine through its public calls and checks what reaches the backend below it.
 * The fixture fetches the engine with getInstance() and installs a RecordingAudioBackend before
 * each test, so a test acts on `audio` and reads the outcome from `recorder`, either as state
 * (music path, playing effects, volumes) or as the list of calls made. The last test uses no
 * fixture and installs no recorder, so it judges by the engine's own answers alone.
 */
#include <gtest/gtest.h>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"

namespace {

using engine::AudioOp;
using engine::RecordingAudioBackend;
using engine::SimpleAudioEngine;

// A test may count on a recorder with an empty call list: the music test compares the whole list,
// and the missing-path test expects it still empty, neither clearing it first.
class SimpleAudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio = SimpleAudioEngine::getInstance();
        recorder = RecordingAudioBackend::install();
    }

    SimpleAudioEngine* audio = nullptr;
    RecordingAudioBackend* recorder = nullptr;
};

TEST_F(SimpleAudioEngineTest, MusicIsOneTrackThatStopsKeepingItsData) {
    audio->preloadBackgroundMusic("Sounds/game.mp3");
    audio->playBackgroundMusic("Sounds/game.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(recorder->musicLoops());

    // Starting a second track needs no stop first: the list below has no stopMusic line between
    // the two playMusic lines.
    audio->playBackgroundMusic("Sounds/scratch.mp3", false);
    EXPECT_EQ(recorder->musicPath(), "Sounds/scratch.mp3");
    EXPECT_FALSE(recorder->musicLoops());

    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(recorder->loadedMusic().count("Sounds/scratch.mp3"), 1u) << "a plain stop keeps the data";

    EXPECT_EQ(recorder->callLines(), (std::vector<std::string>{
                                         "preloadMusic(Sounds/game.mp3)",
                                         "playMusic(Sounds/game.mp3, loop=1)",
                                         "playMusic(Sounds/scratch.mp3, loop=0)",
                                         "stopMusic(releaseData=0)",
                                     }));
}

TEST_F(SimpleAudioEngineTest, NonLoopingMusicEndsByItselfLoopingMusicDoesNot) {
    audio->playBackgroundMusic("Sounds/kaiwa.mp3", false);
    recorder->finishMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    audio->playBackgroundMusic("Sounds/game.mp3", true);
    recorder->finishMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(SimpleAudioEngineTest, EffectsGetDistinctIdsAndStopOneOrAll) {
    const unsigned ng = audio->playEffect("Sounds/ng.mp3");
    const unsigned dash = audio->playEffect("Sounds/se_dash.mp3", true, 1.0f, 0.0f, 1.0f);
    const unsigned ok = audio->playEffect("Sounds/button00.mp3");
    EXPECT_NE(ng, 0u);
    EXPECT_NE(ng, dash);
    EXPECT_NE(dash, ok);
    EXPECT_EQ(recorder->playingEffects().size(), 3u);

    audio->stopEffect(dash);
    EXPECT_FALSE(recorder->isEffectPlaying(dash));
    EXPECT_TRUE(recorder->isEffectPlaying(ng));

    audio->stopAllEffects();
    EXPECT_TRUE(recorder->playingEffects().empty());
    // Index 1 is the second play, the dash. Its id comes from the return value, since the test
    // only asks that ids differ, not which numbers they are.
    EXPECT_EQ(recorder->callsOf(AudioOp::PlayEffect).at(1).toString(),
              "playEffect(Sounds/se_dash.mp3, id=" + std::to_string(dash) + ", loop=1, pitch=1, pan=0, gain=1)");
}

TEST_F(SimpleAudioEngineTest, EffectArgumentsAreKeptInRange) {
    struct Case {
        float pitch, pan, gain;
        float wantPitch, wantPan, wantGain;
    };
    // Pan and gain go to the nearest bound, while a pitch of zero or below falls back to 1. In the
    // third row pitch 0 gives 1, pan -3 gives -1 and gain -1 gives 0.
    const Case cases[] = {
        {1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f},
        {2.0f, -0.5f, 0.25f, 2.0f, -0.5f, 0.25f},
        {0.0f, -3.0f, -1.0f, 1.0f, -1.0f, 0.0f},
        {-1.0f, 7.0f, 9.0f, 1.0f, 1.0f, 1.0f},
    };
    for (const auto& c : cases) {
        // Without this, at(0) would keep returning the first row's play.
        recorder->clearCalls();
        audio->playEffect("Sounds/menu.mp3", false, c.pitch, c.pan, c.gain);
        const auto& params = recorder->calls().at(0).params;
        EXPECT_FLOAT_EQ(params.pitch, c.wantPitch);
        EXPECT_FLOAT_EQ(params.pan, c.wantPan);
        EXPECT_FLOAT_EQ(params.gain, c.wantGain);
    }
}

TEST_F(SimpleAudioEngineTest, MissingPathsAreLoggedAndPlayNothing) {
    engine::Log::startCapture();
    EXPECT_EQ(audio->playEffect(nullptr), 0u);
    EXPECT_EQ(audio->playEffect(""), 0u);
    audio->playBackgroundMusic(nullptr, true);
    audio->preloadEffect(nullptr);
    // 0 is what playEffect returns when nothing plays, so stopping it must not reach the backend
    // either.
    audio->stopEffect(0);
    EXPECT_TRUE(recorder->calls().empty());
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(engine::Log::capturedContains("playEffect: no file path given"));
}

TEST_F(SimpleAudioEngineTest, VolumesAreClampedAndCarriedToANewBackend) {
    audio->setBackgroundMusicVolume(1.5f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    audio->setBackgroundMusicVolume(0.25f);
    audio->setEffectsVolume(-2.0f);
    EXPECT_FLOAT_EQ(recorder->musicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(recorder->effectsVolume(), 0.0f);

    // The second recorder is never given a volume by the test. It can only report 0.25 and 0 if
    // the engine keeps the clamped values and hands them over when a backend is installed.
    RecordingAudioBackend* next = RecordingAudioBackend::install();
    EXPECT_FLOAT_EQ(next->musicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(next->effectsVolume(), 0.0f);
}

TEST(SilentAudioBackendTest, HeadlessRunsAnswerConsistently) {
    SimpleAudioEngine* audio = SimpleAudioEngine::getInstance();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("Sounds/game.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_NE(audio->playEffect("Sounds/ng.mp3"), 0u);
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

}  // namespace
