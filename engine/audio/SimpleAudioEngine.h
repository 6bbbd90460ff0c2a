#pragma once
// The game's one way to make sound: a single music track and any number of short effects.
// A facade over an AudioBackend: the silent one by default (headless), the recording one in
// tests, a real device on the desktop. Frame-loop thread only.
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SimpleAudioEngine {
public:
    static SimpleAudioEngine* getInstance();
    // Back to the silent back end, full volumes and fresh effect ids (tests).
    static void reset();

    // Replaces the back end; null installs the silent one. Music and effects of the old one stop.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* backend() const { return backend_.get(); }

    void preloadBackgroundMusic(const char* path);
    void playBackgroundMusic(const char* path, bool loop = false);
    // Keeps the track loaded unless releaseData is true.
    void stopBackgroundMusic(bool releaseData = false);
    bool isBackgroundMusicPlaying() const;
    // Clamped to 0..1.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    void preloadEffect(const char* path);
    void unloadEffect(const char* path);
    // Returns the effect's id (never 0), or 0 when nothing was started. Pan is clamped to -1..1,
    // gain to 0..1; a pitch of 0 or less plays at 1.
    unsigned playEffect(const char* path, bool loop = false, float pitch = 1.0f, float pan = 0.0f, float gain = 1.0f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

private:
    SimpleAudioEngine();
    unsigned nextEffectId();

    std::unique_ptr<AudioBackend> backend_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned lastEffectId_ = 0;
};

}  // namespace engine
