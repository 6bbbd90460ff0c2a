/*
 * Checks and normalises sound requests, then hands them to the installed back end. One
 * process-wide instance holds that back end and keeps it non-null from construction on, so the
 * forwarding methods call it without a test. Volumes are stored here as well as forwarded, which
 * lets a newly installed back end take them over. Effect ids are made here and passed down with
 * the request.
 */
#include "engine/audio/SimpleAudioEngine.h"

#include <algorithm>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

bool validPath(const char* path, const char* operation) {
    if (path && *path) return true;
    log("SimpleAudioEngine::%s: no file path given; ignored", operation);
    return false;
}

}  // namespace

SimpleAudioEngine::SimpleAudioEngine() : backend_(std::make_unique<SilentAudioBackend>()) {}

SimpleAudioEngine* SimpleAudioEngine::getInstance() {
    static SimpleAudioEngine instance;
    return &instance;
}

// Swaps the back end directly, without the stop calls that setBackend makes. Ids start again at 1,
// so an id from before the reset can come up again.
void SimpleAudioEngine::reset() {
    SimpleAudioEngine* engine = getInstance();
    engine->backend_ = std::make_unique<SilentAudioBackend>();
    engine->musicVolume_ = 1.0f;
    engine->effectsVolume_ = 1.0f;
    engine->lastEffectId_ = 0;
}

void SimpleAudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (backend_) {
        backend_->stopAllEffects();
        backend_->stopMusic(true);
    }
    // The assignment destroys the old back end, so the stop calls have to come before it.
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    // A back end starts at full volume; carry over what the game has lowered.
    if (musicVolume_ != 1.0f) backend_->setMusicVolume(musicVolume_);
    if (effectsVolume_ != 1.0f) backend_->setEffectsVolume(effectsVolume_);
}

void SimpleAudioEngine::preloadBackgroundMusic(const char* path) {
    if (validPath(path, "preloadBackgroundMusic")) backend_->preloadMusic(path);
}

void SimpleAudioEngine::playBackgroundMusic(const char* path, bool loop) {
    if (validPath(path, "playBackgroundMusic")) backend_->playMusic(path, loop);
}

void SimpleAudioEngine::stopBackgroundMusic(bool releaseData) { backend_->stopMusic(releaseData); }

bool SimpleAudioEngine::isBackgroundMusicPlaying() const { return backend_->isMusicPlaying(); }

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    // Stores the clamped value, so 1.5 is both reported and forwarded as 1.
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setMusicVolume(musicVolume_);
}

void SimpleAudioEngine::preloadEffect(const char* path) {
    if (validPath(path, "preloadEffect")) backend_->preloadEffect(path);
}

void SimpleAudioEngine::unloadEffect(const char* path) {
    if (validPath(path, "unloadEffect")) backend_->unloadEffect(path);
}

unsigned SimpleAudioEngine::playEffect(const char* path, bool loop, float pitch, float pan, float gain) {
    if (!validPath(path, "playEffect")) return 0;
    EffectParams params;
    params.loop = loop;
    // Written so that NaN also fails the comparison and becomes 1.
    params.pitch = pitch > 0.0f ? pitch : 1.0f;
    params.pan = std::clamp(pan, -1.0f, 1.0f);
    params.gain = std::clamp(gain, 0.0f, 1.0f);
    // A refused effect still uses up its id: if 5 fails, the caller gets 0 and the next effect is
    // 6.
    const unsigned id = nextEffectId();
    if (!backend_->playEffect(id, path, params)) {
        log("SimpleAudioEngine::playEffect: could not play %s", path);
        return 0;
    }
    return id;
}

void SimpleAudioEngine::stopEffect(unsigned id) {
    // 0 is what a failed playEffect returns, so callers may pass its result on unchecked.
    if (id != 0) backend_->stopEffect(id);
}

void SimpleAudioEngine::stopAllEffects() { backend_->stopAllEffects(); }

void SimpleAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setEffectsVolume(effectsVolume_);
}

unsigned SimpleAudioEngine::nextEffectId() {
    // Unsigned arithmetic wraps to 0 after the largest value, and the ids then go on from 1.
    ++lastEffectId_;
    if (lastEffectId_ == 0) lastEffectId_ = 1;  // 0 means "nothing played"
    return lastEffectId_;
}

}  // namespace engine
