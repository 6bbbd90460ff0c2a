/*
 * Checks how Sounds chooses between starting, keeping and stopping music, and how it handles
 * effects, preloading and script sound names. A recording backend keeps the calls it receives, so
 * tests can compare the operations and their order without real audio. The decision for a given
 * path rests on two things: the path stored in DataManager, which is "stop" when no music is set,
 * and whether the backend is playing. Tests that look at a single request clear the recorded
 * calls, and where needed the log, after their setup.
 */
#include <string>
#include <vector>

#include "Common/DataManager.h"
#include "Common/Sounds.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "game/common/GameDataFixture.h"

using common::DataManager;
using common::Sounds;
using engine::AudioOp;

namespace {

class SoundsTest : public gametest::GameDataFixture {
protected:
    // Reads the path that the next request is compared with. It can differ from what is playing,
    // for instance after a relaunch.
    std::string stored() { return DataManager::getInstance()->getPlayingBgmPath().asString(); }
    // Counts the music starts since the calls were last cleared.
    size_t plays() { return audio->callsOf(AudioOp::PlayMusic).size(); }
};

TEST_F(SoundsTest, MusicSwitchOffPlaysNothingAndKeepsTheStoredPath) {
    DataManager::getInstance()->setBgmEnable(false);
    // Both forms are tried, since the one without arguments takes its own route and does not
    // compare paths.
    Sounds::playBgm();
    Sounds::playBgm("Sounds/kaiwa.mp3", true);
    EXPECT_EQ(plays(), 0u);
    EXPECT_EQ(stored(), "stop");
}

TEST_F(SoundsTest, MainMusicAlwaysRestarts) {
    Sounds::playBgm();
    Sounds::playBgm();
    // The second call starts the music again although the same path is stored and playing, unlike
    // the form that takes a path.
    EXPECT_EQ(plays(), 2u);
    EXPECT_EQ(audio->musicPath(), "Sounds/game.mp3");
    EXPECT_TRUE(audio->musicLoops());
    EXPECT_EQ(stored(), "Sounds/game.mp3");
}

TEST_F(SoundsTest, SamePathDoesNotRestartWhilePlaying) {
    Sounds::playBgm("Sounds/kaiwa.mp3", true);
    Sounds::playBgm("Sounds/kaiwa.mp3", true);
    EXPECT_EQ(plays(), 1u);
    EXPECT_TRUE(engine::Log::capturedContains("再生し直さない：おなじだから"));
}

TEST_F(SoundsTest, SamePathStartsWhenNothingPlaysAfterARelaunch) {
    // Stores the path without starting music, so after the relaunch the store names a track while
    // the backend is silent. Comparing paths alone would leave the game without music.
    DataManager::getInstance()->setPlayingBgmPath("Sounds/kaiwa.mp3");
    relaunchStore();
    Sounds::playBgm("Sounds/kaiwa.mp3", false);
    EXPECT_EQ(plays(), 1u);
    EXPECT_TRUE(Sounds::isPlayBgm());
    EXPECT_EQ(audio->musicPath(), "Sounds/kaiwa.mp3");
    // The loop argument must be passed on; false differs from the looping used in the other tests.
    EXPECT_FALSE(audio->musicLoops());
}

TEST_F(SoundsTest, ADifferentPathStopsTheCurrentMusicFirst) {
    Sounds::playBgm("Sounds/kaiwa.mp3", true);
    // Drops the calls of the first start, so the list holds only what the change of track causes.
    audio->clearCalls();
    Sounds::playBgm("Sounds/scratch.mp3", true);
    const auto calls = audio->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].op, AudioOp::StopMusic);
    // The stop asks the backend not to release the loaded data.
    EXPECT_FALSE(calls[0].releaseData);
    EXPECT_EQ(calls[1].op, AudioOp::PlayMusic);
    EXPECT_EQ(calls[1].path, "Sounds/scratch.mp3");
    EXPECT_EQ(stored(), "Sounds/scratch.mp3");
}

TEST_F(SoundsTest, GivenMusicLogsTheComparisonAndItsDecision) {
    struct Case {
        const char* label;
        const char* playing;     // started before the request; nullptr: silence
        const char* storedOnly;  // stored without playing (a relaunch); nullptr: none
        const char* request;
        std::vector<std::string> lines;
        std::vector<AudioOp> ops;
    };
    // Each row pairs a starting state with a request. Only samePlaying keeps the music, because
    // the path matches and something is playing; sameSilent has the same two paths in its log but
    // still starts. A stop is expected only in otherPlaying, where another track has to end first.
    const Case cases[] = {
        {"fresh",
         nullptr,
         nullptr,
         "Sounds/kaiwa.mp3",
         {"UDのぱす:stop, 引数のぱす:Sounds/kaiwa.mp3", "再生し直す"},
         {AudioOp::PlayMusic}},
        {"samePlaying",
         "Sounds/kaiwa.mp3",
         nullptr,
         "Sounds/kaiwa.mp3",
         {"UDのぱす:Sounds/kaiwa.mp3, 引数のぱす:Sounds/kaiwa.mp3", "再生し直さない：おなじだから"},
         {}},
        {"otherPlaying",
         "Sounds/kaiwa.mp3",
         nullptr,
         "Sounds/scratch.mp3",
         {"UDのぱす:Sounds/kaiwa.mp3, 引数のぱす:Sounds/scratch.mp3", "再生し直す"},
         {AudioOp::StopMusic, AudioOp::PlayMusic}},
        {"sameSilent",
         nullptr,
         "Sounds/kaiwa.mp3",
         "Sounds/kaiwa.mp3",
         {"UDのぱす:Sounds/kaiwa.mp3, 引数のぱす:Sounds/kaiwa.mp3", "再生し直す"},
         {AudioOp::PlayMusic}},
    };
    for (const Case& c : cases) {
        // Returns to silence with "stop" stored. Otherwise the track of the previous row would
        // still play and change the decision for the next one.
        Sounds::stopBgm();
        if (c.playing) Sounds::playBgm(c.playing, true);
        if (c.storedOnly) DataManager::getInstance()->setPlayingBgmPath(c.storedOnly);
        // Setup itself plays, stores and logs, so both records are emptied right before the
        // request under test.
        audio->clearCalls();
        engine::Log::clearCaptured();
        Sounds::playBgm(c.request, true);
        EXPECT_EQ(engine::Log::captured(), c.lines) << c.label;
        std::vector<AudioOp> ops;
        for (const auto& call : audio->calls()) ops.push_back(call.op);
        EXPECT_EQ(ops, c.ops) << c.label;
        // Holds for the kept track too, since the stored path already equals the request there.
        EXPECT_EQ(stored(), c.request) << c.label;
    }
}

TEST_F(SoundsTest, StopWorksWithTheSwitchOffAndLetsTheNextRequestPlay) {
    Sounds::playBgm("Sounds/kaiwa.mp3", true);
    DataManager::getInstance()->setBgmEnable(false);
    // Stopping must not depend on the switch, or music started earlier could not be silenced after
    // the player turns it off. Storing "stop" also keeps the next request for the same track from
    // being taken as already playing.
    Sounds::stopBgm();
    EXPECT_FALSE(Sounds::isPlayBgm());
    EXPECT_EQ(stored(), "stop");
    DataManager::getInstance()->setBgmEnable(true);
    Sounds::playBgm("Sounds/kaiwa.mp3", true);
    EXPECT_TRUE(Sounds::isPlayBgm());
}

TEST_F(SoundsTest, EffectsFollowTheSwitchExceptTheLoopedForm) {
    const unsigned first = Sounds::playSE("Sounds/button00.mp3");
    EXPECT_NE(first, 0u);
    DataManager::getInstance()->setSeEnable(false);
    // An id of 0 means that no effect was started, which is why the other ids are checked against
    // 0.
    EXPECT_EQ(Sounds::playSE("Sounds/button00.mp3"), 0u);
    // The form with a loop argument ignores the switch, so its effect starts although effects are
    // off.
    const unsigned looped = Sounds::playSE("Sounds/se_dash.mp3", true);
    EXPECT_NE(looped, 0u);
    ASSERT_TRUE(audio->isEffectPlaying(looped));
    EXPECT_TRUE(audio->playingEffects().at(looped).params.loop);
    // Two calls for three requests: the one made with the switch off never reached the backend.
    EXPECT_EQ(audio->callsOf(AudioOp::PlayEffect).size(), 2u);
    Sounds::stopAllSe();
    EXPECT_TRUE(audio->playingEffects().empty());
}

TEST_F(SoundsTest, LaunchPreloadOrder) {
    Sounds::preload();
    std::vector<std::string> music, effects;
    for (const auto& call : audio->calls()) {
        if (call.op == AudioOp::PreloadMusic) music.push_back(call.path);
        if (call.op == AudioOp::PreloadEffect) effects.push_back(call.path);
    }
    EXPECT_EQ(music, (std::vector<std::string>{"Sounds/game.mp3", "Sounds/kaiwa.mp3", "Sounds/scratch.mp3"}));
    // The count includes repeats, as the typewriter path is requested twice, at positions 12 and
    // 13. The size is asserted first because the indexed checks below would read past the end of a
    // shorter list.
    ASSERT_EQ(effects.size(), 15u);
    EXPECT_EQ(effects.front(), "Sounds/ng.mp3");
    EXPECT_EQ(effects[11], "Sounds/levelup.mp3");
    EXPECT_EQ(effects[12], "Sounds/typewriter.mp3");
    EXPECT_EQ(effects[13], "Sounds/typewriter.mp3");
    EXPECT_EQ(effects[14], "Sounds/se_dash.mp3");
}

TEST_F(SoundsTest, ScriptSoundNames) {
    struct Case {
        const char* name;
        const char* bgm;
        const char* se;  // nullptr: no path
    };
    // A name without its own music falls back to the main track, while an unknown effect name
    // yields a null Value, so a caller can tell that there is nothing to play. tel01 and breath
    // exist only as music and tel02 only as an effect. Names compare exactly: "mail" is found and
    // "Mail" is not. The music paths start with a lower-case "sounds", unlike the others.
    const Case cases[] = {
        {"tel01", "sounds/original/tel01.mp3", nullptr},
        {"breath", "sounds/original/breath.mp3", nullptr},
        {"tel02", "Sounds/game.mp3", "Sounds/original/tel02.mp3"},
        {"typewriter", "Sounds/game.mp3", "Sounds/typewriter.mp3"},
        {"mana_voice02", "Sounds/game.mp3", "Sounds/mana_voice02.mp3"},
        {"Mail", "Sounds/game.mp3", nullptr},
        {"mail", "Sounds/game.mp3", "Sounds/mail.mp3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sounds::getBgmPath(c.name).asString(), c.bgm) << c.name;
        const engine::Value se = Sounds::getSePath(c.name);
        if (c.se) {
            EXPECT_EQ(se.asString(), c.se) << c.name;
        } else {
            EXPECT_TRUE(se.isNull()) << c.name;
        }
    }
}

}  // namespace
