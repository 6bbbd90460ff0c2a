// The sounds of conversation lines: the music and effect numbers, the switches they obey,
// and when a line's sounds play.
#include <gmock/gmock.h>

#include "Common/DataManager.h"
#include "Common/Sounds.h"
#include "Common/TypewriterLayer.h"
#include "Common/TypewriterSound.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "game/conversation/ConversationFixture.h"

namespace conversationtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Typewriter::TypewriterSound;

class ConversationSoundTest : public ConversationFixture {
protected:
    // The effect calls as "path loop", without the typing sound.
    std::vector<std::string> effects() const {
        std::vector<std::string> out;
        for (const engine::AudioCall& call : audio->calls()) {
            if (call.op == engine::AudioOp::StopAllEffects) out.push_back("stop all");
            if (call.op != engine::AudioOp::PlayEffect || call.path == "Sounds/typewriter.mp3") continue;
            out.push_back(call.path + (call.params.loop ? " loop" : " once"));
        }
        return out;
    }
};

TEST_F(ConversationSoundTest, MusicNumbersStartTheirPieceOnlyWithTheFlag) {
    struct Case {
        bool flag;
        int type;
        const char* playing;  // afterwards; null: stopped
    };
    const Case cases[] = {
        {true, 1, "Sounds/game.mp3"},
        {true, 2, "Sounds/kaiwa.mp3"},
        {true, 3, "Sounds/bgm_enda.mp3"},
        {true, 4, "Sounds/bgm_endb.mp3"},
        {true, 5, "Sounds/bgm_endc.mp3"},
        {true, 6, "Sounds/bgm_endd.mp3"},
        {true, 99, nullptr},
        {true, 7, "Sounds/menu.mp3"},
        {true, 0, "Sounds/menu.mp3"},
        {false, 2, "Sounds/menu.mp3"},
        {false, 99, "Sounds/menu.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.flag) + " " + std::to_string(c.type));
        common::Sounds::playBgm("Sounds/menu.mp3", true);
        TypewriterSound::playBgmType(c.flag, c.type);
        EXPECT_EQ(audio->isMusicPlaying(), c.playing != nullptr);
        if (c.playing) {
            EXPECT_EQ(audio->musicPath(), c.playing);
            EXPECT_TRUE(audio->musicLoops());
        }
    }
}

// The looping effect plays whatever the effect switch says (kept as designed); the others
// only while effects are on.
TEST_F(ConversationSoundTest, EffectNumbersFollowTheSwitchExceptTheLoop) {
    struct Case {
        int type;
        std::vector<std::string> on;
        std::vector<std::string> off;
    };
    const Case cases[] = {
        {1, {"Sounds/se_dash.mp3 loop"}, {"Sounds/se_dash.mp3 loop"}},
        {2, {"Sounds/se_key.mp3 once"}, {}},
        {3, {"Sounds/attack_voice.mp3 once"}, {}},
        {4, {"Sounds/attack_voice.mp3 once"}, {}},
        {99, {"stop all"}, {"stop all"}},
        {0, {}, {}},
        {-1, {}, {}},
        {5, {}, {}},
    };
    for (const Case& c : cases) {
        for (const bool enabled : {true, false}) {
            SCOPED_TRACE(std::to_string(c.type) + (enabled ? " on" : " off"));
            common::DataManager::getInstance()->setSeEnable(enabled);
            clearAudio();
            TypewriterSound::playSeType(c.type);
            EXPECT_EQ(effects(), enabled ? c.on : c.off);
        }
    }
}

TEST_F(ConversationSoundTest, ALinesMusicPlaysAtOnceAndItsEffectAQuarterSecondLater) {
    useScripts({{"talk", value(script({line("abcdefghij", {{"soundStart", value(sound(true, 3, 2))},
                                                           {"soundEnd", value(sound(true, 4, 3))}}),
                                       line("cd"), line("ef")},
                                      {1}))}});
    play("talk");
    frames(119);
    clearAudio();
    frames(1);  // line 1 starts
    EXPECT_THAT(musicPlayed(), ElementsAre("Sounds/bgm_enda.mp3"));
    frames(14);
    EXPECT_THAT(effects(), IsEmpty());
    frames(1);
    EXPECT_THAT(effects(), ElementsAre("Sounds/se_key.mp3 once"));
    clearAudio();
    touch();  // finishes the typing: the end music at once, its effect later
    EXPECT_THAT(musicPlayed(), ElementsAre("Sounds/bgm_endb.mp3"));
    frames(14);
    EXPECT_THAT(effects(), IsEmpty());
    frames(1);
    EXPECT_THAT(effects(), ElementsAre("Sounds/attack_voice.mp3 once"));

    // Nothing carries over to the next line.
    clearAudio();
    touch();
    frames(30);
    EXPECT_EQ(talkOnStage()->getLineNumber(), 3);  // line 2 has ended
    EXPECT_THAT(musicPlayed(), IsEmpty());
    EXPECT_THAT(effects(), IsEmpty());
}

// The delayed effect reads the line's effect when the delay ends: a line started within
// those 0.25 s replaces the effect still to come (kept as designed).
TEST_F(ConversationSoundTest, ALineStartedWithinAQuarterSecondReplacesTheEffectStillToCome) {
    useScripts({{"talk", value(script({line("a", {{"soundEnd", value(sound(false, 0, 2))}}),
                                       line("b", {{"soundEnd", value(sound(false, 0, 4))}})}))}});
    play("talk");
    frames(120);  // without characters line 1 shows and ends at once
    clearAudio();
    frames(5);
    touch();  // line 2 starts 5 frames after line 1 ended, and ends at once too
    frames(10);
    EXPECT_THAT(effects(), ElementsAre("Sounds/attack_voice.mp3 once"));
    frames(5);
    EXPECT_THAT(effects(), ElementsAre("Sounds/attack_voice.mp3 once", "Sounds/attack_voice.mp3 once"));
}

TEST_F(ConversationSoundTest, ClosingStopsTheEffectsButLeavesTheMusic) {
    useScripts({{"talk", value(script({line("a", {{"soundStart", value(sound(true, 2, 1))}})}))}});
    play("talk");
    frames(140);
    EXPECT_THAT(effects(), ElementsAre("Sounds/se_dash.mp3 loop"));
    clearAudio();
    touch();  // the only line has ended: close
    frames(90);
    EXPECT_EQ(talk(), nullptr);
    EXPECT_THAT(effects(), ElementsAre("stop all", "stop all"));
    EXPECT_THAT(musicPlayed(), IsEmpty());
    EXPECT_EQ(audio->musicPath(), "Sounds/kaiwa.mp3");
    EXPECT_TRUE(audio->isMusicPlaying());
}

}  // namespace
}  // namespace conversationtest
