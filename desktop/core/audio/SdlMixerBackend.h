#pragma once
// The sound device of the desktop: SDL_mixer behind the engine's AudioBackend. Files are read
// through the content lookup; MP3 and OGG play where the system's SDL_mixer supports them. A
// sound that cannot be loaded is one log line (per file) and plays as silence. SDL_mixer has
// no pitch control: effects play at their recorded rate.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
struct _Mix_Music;
using Mix_Music = _Mix_Music;

namespace desktop {

class SdlMixerBackend : public engine::AudioBackend {
public:
    // Opens the audio device; when there is none the back end stays silent (logged).
    SdlMixerBackend();
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    bool deviceOpen() const { return open_; }

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    bool playEffect(unsigned id, const std::string& path, const engine::EffectParams& params) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

private:
    struct Track {
        std::shared_ptr<const std::string> bytes;  // SDL_mixer streams music from memory while it plays
        Mix_Music* music = nullptr;
    };
    Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);
    void releaseTrack(const std::string& path);

    bool open_ = false;
    std::map<std::string, Track> tracks_;
    std::map<std::string, Mix_Chunk*> chunks_;
    // Which channel plays each effect id, and the chunk it was started with.
    struct Playing {
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
        float gain = 1.0f;
    };
    std::map<unsigned, Playing> playing_;
    std::string currentTrack_;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
};

}  // namespace desktop
