#pragma once
// Headless back end: accepts everything and plays nothing. Music counts as playing from
// play to stop so that callers asking "is music playing" see a consistent answer.
#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
public:
    void preloadMusic(const std::string&) override {}
    void playMusic(const std::string&, bool) override { musicPlaying_ = true; }
    void stopMusic(bool) override { musicPlaying_ = false; }
    bool isMusicPlaying() const override { return musicPlaying_; }
    void setMusicVolume(float) override {}

    void preloadEffect(const std::string&) override {}
    void unloadEffect(const std::string&) override {}
    bool playEffect(unsigned, const std::string&, const EffectParams&) override { return true; }
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void setEffectsVolume(float) override {}

private:
    bool musicPlaying_ = false;
};

}  // namespace engine
