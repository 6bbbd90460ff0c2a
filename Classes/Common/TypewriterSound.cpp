/*
 * Turns the music and effect numbers of a script line into calls to common::Sounds. It keeps no
 * state, and numbers it does not know fall through without a sound or a log line.
 */
#include "Common/TypewriterSound.h"

#include "Common/Sounds.h"
#include "Common/TypewriterTypes.h"

namespace Typewriter {

const char* TypewriterSound::bgmPath(int type) {
    switch (type) {
        case kBgmGame:
            return "Sounds/game.mp3";
        case kBgmTalk:
            return "Sounds/kaiwa.mp3";
        case kBgmEndA:
            return "Sounds/bgm_enda.mp3";
        case kBgmEndB:
            return "Sounds/bgm_endb.mp3";
        case kBgmEndC:
            return "Sounds/bgm_endc.mp3";
        case kBgmEndD:
            return "Sounds/bgm_endd.mp3";
        // Null also covers kBgmStop, which has no file of its own.
        default:
            return nullptr;
    }
}

void TypewriterSound::playBgmType(bool flag, int type) {
    if (!flag) return;
    // The stop number has to be caught before the lookup: bgmPath gives null for 99, so the music
    // would simply go on.
    if (type == kBgmStop) {
        common::Sounds::stopBgm();
    } else if (const char* path = bgmPath(type)) {
        common::Sounds::playBgm(path, true);
    }
}

void TypewriterSound::playSeType(int type) {
    switch (type) {
        case kSeDashLoop:
            // Stated so on purpose: the loop plays whatever the effect switch says.
            common::Sounds::playSE("Sounds/se_dash.mp3", true);
            break;
        case kSeKey:
            common::Sounds::playSE("Sounds/se_key.mp3");
            break;
        // Numbers 3 and 4 share one recording.
        case kSeAttackVoice:
        case kSeAttackVoice2:
            common::Sounds::playSE("Sounds/attack_voice.mp3");
            break;
        case kSeStopAll:
            common::Sounds::stopAllSe();
            break;
        default:
            break;
    }
}

}  // namespace Typewriter
