/*
 * Plays music and effects through SDL_mixer, caching what it loads by path in tracks_ and chunks_
 * until it is released or the object dies. Both play calls go through music() or chunk(), which
 * load on first use, so a preload just moves that cost earlier. open_ is set once in the
 * constructor; without a device both loaders return null and nothing is ever started. playing_
 * ties effect ids to mixer channels, and since SDL_mixer reuses channels, an entry can outlive its
 * sound and is checked before a halt.
 */
#include "desktop/core/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "desktop/core/ContentBytes.h"
#include "engine/base/Log.h"

namespace desktop {
namespace {
constexpr int kChannels = 32;

// Clamps first, then scales to the mixer's 0 to 128 range: 0.5 gives 64, and 1.7 gives 128.
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

std::shared_ptr<const std::string> readSound(const std::string& path) {
    auto bytes = readContentBytes(path);
    if (!bytes) {
        engine::log("desktop audio: sound file \"%s\" not found", path.c_str());
        return nullptr;
    }
    return std::make_shared<const std::string>(std::move(*bytes));
}
}  // namespace

SdlMixerBackend::SdlMixerBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::log("desktop audio: no audio device (%s); playing silence", SDL_GetError());
        return;
    }
    const int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
    const int have = Mix_Init(wanted);
    // A missing decoder is only logged: the device still opens, and files in the other formats
    // still play.
    if ((have & MIX_INIT_MP3) == 0) engine::log("desktop audio: this SDL_mixer cannot play MP3");
    if ((have & MIX_INIT_OGG) == 0) engine::log("desktop audio: this SDL_mixer cannot play OGG");
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::log("desktop audio: cannot open the audio device (%s); playing silence", Mix_GetError());
        // The destructor does nothing while open_ is false, so a failed open has to undo its own
        // initialisation here.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

SdlMixerBackend::~SdlMixerBackend() {
    if (!open_) return;
    // Playback stops before the data it reads is freed, and chunks and music are freed while the
    // mixer is still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, track] : tracks_)
        if (track.music) Mix_FreeMusic(track.music);
    for (auto& [path, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Music* SdlMixerBackend::music(const std::string& path) {
    if (!open_ || path.empty()) return nullptr;
    if (const auto it = tracks_.find(path); it != tracks_.end()) return it->second.music;
    Track track;
    track.bytes = readSound(path);
    if (track.bytes) {
        // The stream borrows the bytes without copying them, so they must outlive the music. They
        // sit behind a shared_ptr, so moving the Track into the map leaves their address
        // unchanged. The 1 below makes SDL_mixer close the stream itself, on failure too.
        SDL_RWops* rw = SDL_RWFromConstMem(track.bytes->data(), static_cast<int>(track.bytes->size()));
        track.music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!track.music) engine::log("desktop audio: cannot play \"%s\": %s", path.c_str(), Mix_GetError());
    }
    // A failed file is remembered, so it is logged once.
    return tracks_.emplace(path, std::move(track)).first->second.music;
}

Mix_Chunk* SdlMixerBackend::chunk(const std::string& path) {
    if (!open_ || path.empty()) return nullptr;
    if (const auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (const auto bytes = readSound(path)) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        c = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;  // decoded whole: the bytes may go
        if (!c) engine::log("desktop audio: cannot play \"%s\": %s", path.c_str(), Mix_GetError());
    }
    chunks_.emplace(path, c);
    return c;
}

void SdlMixerBackend::releaseTrack(const std::string& path) {
    const auto it = tracks_.find(path);
    if (it == tracks_.end()) return;
    // The music goes before the entry, because erasing the entry drops the bytes it streams from.
    if (it->second.music) Mix_FreeMusic(it->second.music);
    tracks_.erase(it);
}

void SdlMixerBackend::preloadMusic(const std::string& path) { music(path); }

void SdlMixerBackend::playMusic(const std::string& path, bool loop) {
    Mix_Music* m = music(path);
    if (!m) return;
    Mix_VolumeMusic(mixVolume(musicVolume_));
    // For music, -1 repeats until halted and 1 plays it once; the effect call below counts extra
    // repeats instead, so there 0 means once.
    if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) {
        engine::log("desktop audio: cannot start \"%s\": %s", path.c_str(), Mix_GetError());
        return;
    }
    currentTrack_ = path;
}

void SdlMixerBackend::stopMusic(bool releaseData) {
    if (!open_) return;
    Mix_HaltMusic();
    // Only the track last started successfully is released; tracks that were merely preloaded stay
    // cached.
    if (releaseData && !currentTrack_.empty()) releaseTrack(currentTrack_);
    currentTrack_.clear();
}

bool SdlMixerBackend::isMusicPlaying() const { return open_ && Mix_PlayingMusic() != 0; }

void SdlMixerBackend::setMusicVolume(float volume) {
    musicVolume_ = volume;
    if (open_) Mix_VolumeMusic(mixVolume(volume));
}

void SdlMixerBackend::preloadEffect(const std::string& path) { chunk(path); }

void SdlMixerBackend::unloadEffect(const std::string& path) {
    const auto it = chunks_.find(path);
    if (it == chunks_.end()) return;
    // Entries pointing at this chunk must go before it is freed, or later calls would compare
    // against a dangling pointer. A channel is halted only if it still holds this chunk, since
    // another effect may have taken it over.
    for (auto p = playing_.begin(); p != playing_.end();) {
        if (p->second.chunk == it->second) {
            if (Mix_GetChunk(p->second.channel) == it->second) Mix_HaltChannel(p->second.channel);
            p = playing_.erase(p);
        } else {
            ++p;
        }
    }
    if (it->second) Mix_FreeChunk(it->second);
    chunks_.erase(it);
}

bool SdlMixerBackend::playEffect(unsigned id, const std::string& path, const engine::EffectParams& params) {
    Mix_Chunk* c = chunk(path);
    if (!c) return false;
    // Channel -1 asks for any free one; when all 32 are busy the call returns -1 and the effect is
    // dropped.
    const int channel = Mix_PlayChannel(-1, c, params.loop ? -1 : 0);
    if (channel < 0) {
        engine::log("desktop audio: no free channel for \"%s\"", path.c_str());
        return false;
    }
    Mix_Volume(channel, mixVolume(params.gain * effectsVolume_));
    const float pan = std::clamp(params.pan, -1.0f, 1.0f);
    // Panning only lowers the far side: pan 0 gives 255 and 255, pan 0.5 gives left 128 and right
    // 255, pan -1 gives left 255 and right 0.
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
    Mix_SetPanning(channel, left, right);
    // A channel now reused by this effect no longer belongs to an older id.
    std::erase_if(playing_, [channel](const auto& entry) { return entry.second.channel == channel; });
    playing_[id] = Playing{channel, c, params.gain};
    return true;
}

void SdlMixerBackend::stopEffect(unsigned id) {
    const auto it = playing_.find(id);
    if (it == playing_.end()) return;
    // A finished effect keeps its entry, so the channel must still be playing the same chunk
    // before it is halted.
    if (Mix_Playing(it->second.channel) && Mix_GetChunk(it->second.channel) == it->second.chunk) {
        Mix_HaltChannel(it->second.channel);
    }
    playing_.erase(it);
}

void SdlMixerBackend::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
    playing_.clear();
}

void SdlMixerBackend::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    if (!open_) return;
    // The gain kept from the start is scaled afresh each time, so repeated changes do not
    // compound: gain 0.5 at volume 0.5 gives 32, and back at volume 1 gives 64.
    for (const auto& [id, p] : playing_) Mix_Volume(p.channel, mixVolume(p.gain * volume));
}

}  // namespace desktop
