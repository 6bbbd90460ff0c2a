/*
 * Stands in front of an audio back end, turning calls into AudioCall records for a listener before
 * handing them on unchanged. Reporting comes first, so the listener sees a request even when the
 * device then fails or plays nothing. The isMusicPlaying() query is passed on without a report.
 */
#include "desktop/core/record/AudioTap.h"

#include "engine/audio/SilentAudioBackend.h"

namespace desktop {

// A null device is replaced by the silent back end, so device_ is never null and the forwarding
// methods need no check.
AudioTap::AudioTap(std::unique_ptr<engine::AudioBackend> device, Listener listener)
    : device_(device ? std::move(device) : std::make_unique<engine::SilentAudioBackend>()),
      listener_(std::move(listener)) {}

void AudioTap::report(engine::AudioOp op, const std::string& path, unsigned id, engine::EffectParams params,
                      float volume, bool releaseData) {
    // Without a listener the tap only forwards. Otherwise, arguments an operation does not use
    // keep the defaults of report().
    if (!listener_) return;
    engine::AudioCall call;
    call.op = op;
    call.path = path;
    call.id = id;
    call.params = params;
    call.volume = volume;
    call.releaseData = releaseData;
    listener_(call);
}

void AudioTap::preloadMusic(const std::string& path) {
    report(engine::AudioOp::PreloadMusic, path);
    device_->preloadMusic(path);
}

void AudioTap::playMusic(const std::string& path, bool loop) {
    // The loop flag travels in the effect parameters, as report() has no argument of its own for
    // it; id 0 is a filler.
    engine::EffectParams params;
    params.loop = loop;
    report(engine::AudioOp::PlayMusic, path, 0, params);
    device_->playMusic(path, loop);
}

void AudioTap::stopMusic(bool releaseData) {
    report(engine::AudioOp::StopMusic, {}, 0, {}, 0.0f, releaseData);
    device_->stopMusic(releaseData);
}

void AudioTap::setMusicVolume(float volume) {
    report(engine::AudioOp::SetMusicVolume, {}, 0, {}, volume);
    device_->setMusicVolume(volume);
}

void AudioTap::preloadEffect(const std::string& path) {
    report(engine::AudioOp::PreloadEffect, path);
    device_->preloadEffect(path);
}

void AudioTap::unloadEffect(const std::string& path) {
    report(engine::AudioOp::UnloadEffect, path);
    device_->unloadEffect(path);
}

bool AudioTap::playEffect(unsigned id, const std::string& path, const engine::EffectParams& params) {
    report(engine::AudioOp::PlayEffect, path, id, params);
    // The result is the device's own; the record made above does not tell whether the effect
    // started.
    return device_->playEffect(id, path, params);
}

void AudioTap::stopEffect(unsigned id) {
    report(engine::AudioOp::StopEffect, {}, id);
    device_->stopEffect(id);
}

void AudioTap::stopAllEffects() {
    report(engine::AudioOp::StopAllEffects);
    device_->stopAllEffects();
}

void AudioTap::setEffectsVolume(float volume) {
    report(engine::AudioOp::SetEffectsVolume, {}, 0, {}, volume);
    device_->setEffectsVolume(volume);
}

}  // namespace desktop
