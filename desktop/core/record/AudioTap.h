#pragma once
// An audio back end that reports every call (as the engine's AudioCall) and passes it on to
// the device behind it. The runner puts it in front of the SDL_mixer or the silent back end.
#include <functional>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"

namespace desktop {

class AudioTap : public engine::AudioBackend {
public:
    using Listener = std::function<void(const engine::AudioCall&)>;
    AudioTap(std::unique_ptr<engine::AudioBackend> device, Listener listener);

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    bool isMusicPlaying() const override { return device_->isMusicPlaying(); }
    void setMusicVolume(float volume) override;
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    bool playEffect(unsigned id, const std::string& path, const engine::EffectParams& params) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    engine::AudioBackend* device() const { return device_.get(); }

private:
    void report(engine::AudioOp op, const std::string& path = {}, unsigned id = 0, engine::EffectParams params = {},
                float volume = 0.0f, bool releaseData = false);

    std::unique_ptr<engine::AudioBackend> device_;
    Listener listener_;
};

}  // namespace desktop
