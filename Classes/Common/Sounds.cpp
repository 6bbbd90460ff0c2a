/*
 * Sends music and effect requests to the shared audio engine after asking DataManager about the
 * stored switches. The music calls share one stored path: playBgm writes it, stopBgm replaces it
 * with kStopped, and the playBgm that takes a path compares against it to choose between
 * restarting and leaving the music alone. The two name tables only turn script names into paths;
 * looking one up plays nothing and stores nothing.
 */
#include "Common/Sounds.h"

#include <cstring>
#include <string>

#include "Common/DataManager.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"

namespace common {

namespace {

engine::SimpleAudioEngine* audio() { return engine::SimpleAudioEngine::getInstance(); }
DataManager* data() { return DataManager::getInstance(); }

struct NamedPath {
    const char* name;
    const char* path;
};

// The folders differ in case on purpose: the paths are the files' real names.
constexpr NamedPath kBgmNames[] = {
    {"tel01", "sounds/original/tel01.mp3"},
    {"breath", "sounds/original/breath.mp3"},
};

constexpr NamedPath kSeNames[] = {
    {"typewriter", "Sounds/typewriter.mp3"}, {"mail", "Sounds/mail.mp3"},
    {"dooropen", "Sounds/dooropen.mp3"},     {"endb", "Sounds/endb.mp3"},
    {"doorchime", "Sounds/doorchime.mp3"},   {"mana_voice01", "Sounds/mana_voice01.mp3"},
    {"tel02", "Sounds/original/tel02.mp3"},  {"mana_voice02", "Sounds/mana_voice02.mp3"},
};

// Exact, case-sensitive search from the top of the table; a null or unknown name gives null. The
// result points at a string constant, so it stays valid for the whole run and must not be freed.
template <std::size_t N>
const char* lookup(const NamedPath (&table)[N], const char* name) {
    if (!name) return nullptr;
    for (const NamedPath& entry : table) {
        if (std::strcmp(entry.name, name) == 0) return entry.path;
    }
    return nullptr;
}

constexpr const char* kLaunchBgm[] = {"Sounds/game.mp3", "Sounds/kaiwa.mp3", "Sounds/scratch.mp3"};
constexpr const char* kLaunchSe[] = {
    "Sounds/ng.mp3",           "Sounds/menu.mp3",        "Sounds/button00.mp3",
    "Sounds/button01.mp3",     "Sounds/cancell.mp3",     "Sounds/trumpet.mp3",
    "Sounds/attack_voice.mp3", "Sounds/magic-stick.mp3", "Sounds/magical-watch.mp3",
    "Sounds/magic-cure.mp3",   "Sounds/magic-chant.mp3", "Sounds/levelup.mp3",
};

}  // namespace

void Sounds::preload() {
    for (const char* path : kLaunchBgm) preloadBgm(path);
    for (const char* path : kLaunchSe) preloadSe(path);
    preloadSe(getSePath("typewriter").asString().c_str());
    preloadSe("Sounds/typewriter.mp3");
    preloadSe("Sounds/se_dash.mp3");
}

void Sounds::preloadBgm(const char* path) { audio()->preloadBackgroundMusic(path); }

void Sounds::preloadSe(const char* path) { audio()->preloadEffect(path); }

void Sounds::playBgm() {
    if (!data()->isBgmEnable()) return;
    audio()->playBackgroundMusic(kMainBgm, true);
    data()->setPlayingBgmPath(kMainBgm);
}

void Sounds::playBgm(const char* path, bool loop) {
    // Leaving here also keeps the stored path as it was, so a request made while music is off is
    // not remembered.
    if (!data()->isBgmEnable()) return;
    const std::string requested = path ? path : "";
    const std::string stored = data()->getPlayingBgmPath().asString();
    engine::log("UDのぱす:%s, 引数のぱす:%s", stored.c_str(), requested.c_str());
    if (stored != requested) {
        if (isPlayBgm()) stopBgm();
        engine::log("再生し直す");
        audio()->playBackgroundMusic(requested.c_str(), loop);
    } else if (isPlayBgm()) {
        engine::log("再生し直さない：おなじだから");
    } else {
        // Stored but silent (after a relaunch, for example): start it.
        engine::log("再生し直す");
        audio()->playBackgroundMusic(requested.c_str(), loop);
    }
    // Has to stay last: stopBgm above may just have stored kStopped, and without this write the
    // next request for the same music would count as a change and restart it.
    data()->setPlayingBgmPath(requested.c_str());
}

void Sounds::stopBgm() {
    audio()->stopBackgroundMusic(false);
    data()->setPlayingBgmPath(kStopped);
}

bool Sounds::isPlayBgm() { return audio()->isBackgroundMusicPlaying(); }

unsigned int Sounds::playSE(const char* path) {
    if (!data()->isSeEnable()) return 0;
    return audio()->playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

unsigned int Sounds::playSE(const char* path, bool loop) { return audio()->playEffect(path, loop, 1.0f, 0.0f, 1.0f); }

void Sounds::stopAllSe() { audio()->stopAllEffects(); }

void Sounds::stopSe(unsigned int id) { audio()->stopEffect(id); }

void Sounds::setBgmVolume(float volume) { audio()->setBackgroundMusicVolume(volume); }

void Sounds::stagePreload(int /*stage*/) {}

// An unknown or null name falls back to the main music, so the result is always a path. Effect
// names are not searched: "mail" gives "Sounds/game.mp3" here.
engine::Value Sounds::getBgmPath(const char* name) {
    const char* path = lookup(kBgmNames, name);
    return engine::Value(path ? path : kMainBgm);
}

// Has no fallback, unlike getBgmPath: an unknown or null name gives an empty Value.
engine::Value Sounds::getSePath(const char* name) {
    const char* path = lookup(kSeNames, name);
    return path ? engine::Value(path) : engine::Value();
}

}  // namespace common
