#pragma once
// The game's only way to play audio: music and effects gated by the stored switches, the
// last requested music remembered under "playing_bgm", the launch preload and the sound
// names of conversation scripts.
#include "engine/base/Value.h"

namespace common {

class Sounds {
public:
    static void preload();
    static void preloadBgm(const char* path);
    static void preloadSe(const char* path);

    // The main music, "Sounds/game.mp3", looped; always (re)started when music is on.
    static void playBgm();
    // A given music; asking for the music that is already playing does not restart it.
    static void playBgm(const char* path, bool loop);
    // Stops the music (keeping it loaded) and stores "stop"; works with music off too.
    static void stopBgm();
    static bool isPlayBgm();

    // Plays an effect once when effects are on; 0 (and no sound) when they are off.
    static unsigned int playSE(const char* path);
    // Plays an effect whatever the switch says.
    static unsigned int playSE(const char* path, bool loop);
    static void stopAllSe();
    static void stopSe(unsigned int id);
    static void setBgmVolume(float volume);
    static void stagePreload(int stage);

    // Script sound names to paths.
    static engine::Value getBgmPath(const char* name);
    static engine::Value getSePath(const char* name);

    static constexpr const char* kMainBgm = "Sounds/game.mp3";
    static constexpr const char* kStopped = "stop";
};

}  // namespace common
