#pragma once
// What SimpleAudioEngine asks of a sound device. One music track at a time; any number of
// effects, each known by the id the engine gave it. Back ends run on the frame-loop thread.
#include <string>

namespace engine {

struct EffectParams {
    bool loop = false;
    float pitch = 1.0f;  // playback-rate factor, 1 = as recorded
    float pan = 0.0f;    // -1 left .. 0 centre .. 1 right
    float gain = 1.0f;   // 0 silent .. 1 full
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void preloadMusic(const std::string& path) = 0;
    // Replaces whatever track was playing.
    virtual void playMusic(const std::string& path, bool loop) = 0;
    // releaseData false keeps the track loaded for a quick restart.
    virtual void stopMusic(bool releaseData) = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual void preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    // Starts an effect under an id chosen by the engine; false when it cannot be played.
    virtual bool playEffect(unsigned id, const std::string& path, const EffectParams& params) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

}  // namespace engine
