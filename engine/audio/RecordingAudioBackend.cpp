/*
 * Stands in for a sound device by logging calls and updating a small in-memory model. The methods
 * that carry out engine requests first append an AudioCall through record(), fill in the fields
 * that matter for that operation, then change the sets, maps and flags that tests query. The
 * finish methods play the part of the device and change the model without logging. clearCalls()
 * empties the log but leaves the model alone, so a test can discard its setup calls and still see
 * what is playing.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <memory>
#include <sstream>

#include "engine/audio/SimpleAudioEngine.h"

namespace engine {

const char* audioOpName(AudioOp op) {
    switch (op) {
        case AudioOp::PreloadMusic:
            return "preloadMusic";
        case AudioOp::PlayMusic:
            return "playMusic";
        case AudioOp::StopMusic:
            return "stopMusic";
        case AudioOp::SetMusicVolume:
            return "setMusicVolume";
        case AudioOp::PreloadEffect:
            return "preloadEffect";
        case AudioOp::UnloadEffect:
            return "unloadEffect";
        case AudioOp::PlayEffect:
            return "playEffect";
        case AudioOp::StopEffect:
            return "stopEffect";
        case AudioOp::StopAllEffects:
            return "stopAllEffects";
        case AudioOp::SetEffectsVolume:
            return "setEffectsVolume";
    }
    // Reached only for a value outside the enumerators; a new AudioOp needs a case above and one
    // in toString().
    return "?";
}

std::string AudioCall::toString() const {
    std::ostringstream out;
    out << audioOpName(op) << '(';
    // Prints just the fields that the operation fills in, since the others hold defaults. Bools
    // come out as 0 or 1 and a float of 1.0 as "1", so expected strings in tests must use that
    // form.
    switch (op) {
        case AudioOp::PreloadMusic:
        case AudioOp::PreloadEffect:
        case AudioOp::UnloadEffect:
            out << path;
            break;
        case AudioOp::PlayMusic:
            out << path << ", loop=" << params.loop;
            break;
        case AudioOp::StopMusic:
            out << "releaseData=" << releaseData;
            break;
        case AudioOp::SetMusicVolume:
        case AudioOp::SetEffectsVolume:
            out << volume;
            break;
        case AudioOp::PlayEffect:
            out << path << ", id=" << id << ", loop=" << params.loop << ", pitch=" << params.pitch
                << ", pan=" << params.pan << ", gain=" << params.gain;
            break;
        case AudioOp::StopEffect:
            out << "id=" << id;
            break;
        case AudioOp::StopAllEffects:
            break;
    }
    out << ')';
    return out.str();
}

RecordingAudioBackend* RecordingAudioBackend::install() {
    auto backend = std::make_unique<RecordingAudioBackend>();
    // The raw pointer is taken before the move, which leaves backend empty. It does not own the
    // recorder, so it is valid only as long as the engine keeps this back end.
    RecordingAudioBackend* raw = backend.get();
    SimpleAudioEngine::getInstance()->setBackend(std::move(backend));
    return raw;
}

void RecordingAudioBackend::preloadMusic(const std::string& path) {
    record(AudioOp::PreloadMusic).path = path;
    loadedMusic_.insert(path);
}

void RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
    // The reference points into the calls_ vector, so it must be filled in before another record()
    // call, which may reallocate the storage.
    AudioCall& call = record(AudioOp::PlayMusic);
    call.path = path;
    call.params.loop = loop;
    // Playing counts as loading, even without a preload. A track played earlier stays in the set,
    // as switching tracks removes nothing.
    loadedMusic_.insert(path);
    musicPath_ = path;
    musicLoops_ = loop;
    musicPlaying_ = true;
}

void RecordingAudioBackend::stopMusic(bool releaseData) {
    record(AudioOp::StopMusic).releaseData = releaseData;
    musicPlaying_ = false;
    // musicPath_ outlives the stop, so a later stop with releaseData true can still unload a track
    // that was first stopped with it false.
    if (releaseData) loadedMusic_.erase(musicPath_);
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    record(AudioOp::SetMusicVolume).volume = volume;
    musicVolume_ = volume;
}

void RecordingAudioBackend::preloadEffect(const std::string& path) {
    record(AudioOp::PreloadEffect).path = path;
    loadedEffects_.insert(path);
}

void RecordingAudioBackend::unloadEffect(const std::string& path) {
    record(AudioOp::UnloadEffect).path = path;
    // Affects the loaded set only; an instance already in playingEffects_ stays there.
    loadedEffects_.erase(path);
}

bool RecordingAudioBackend::playEffect(unsigned id, const std::string& path, const EffectParams& params) {
    AudioCall& call = record(AudioOp::PlayEffect);
    call.path = path;
    call.id = id;
    call.params = params;
    loadedEffects_.insert(path);
    // An id that is already playing has its entry replaced, so the model holds one effect per id.
    playingEffects_[id] = PlayingEffect{path, params};
    // Every effect is accepted, whether or not its path names a real file.
    return true;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    record(AudioOp::StopEffect).id = id;
    // An unknown id is still logged but changes nothing in the model.
    playingEffects_.erase(id);
}

void RecordingAudioBackend::stopAllEffects() {
    record(AudioOp::StopAllEffects);
    // Loaded effects stay loaded; only the playing ones are dropped.
    playingEffects_.clear();
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    record(AudioOp::SetEffectsVolume).volume = volume;
    effectsVolume_ = volume;
}

std::vector<std::string> RecordingAudioBackend::callLines() const {
    std::vector<std::string> lines;
    lines.reserve(calls_.size());
    for (const auto& call : calls_) lines.push_back(call.toString());
    return lines;
}

std::vector<AudioCall> RecordingAudioBackend::callsOf(AudioOp op) const {
    // Returns copies in call order, which remain usable after clearCalls() or further recording.
    std::vector<AudioCall> out;
    for (const auto& call : calls_) {
        if (call.op == op) out.push_back(call);
    }
    return out;
}

void RecordingAudioBackend::finishMusic() {
    // A looping track keeps playing, so it takes stopMusic() to end it.
    if (!musicLoops_) musicPlaying_ = false;
}

void RecordingAudioBackend::finishEffect(unsigned id) {
    auto it = playingEffects_.find(id);
    // Unknown ids and looping effects are ignored, so calling this twice for one id is harmless.
    if (it != playingEffects_.end() && !it->second.params.loop) playingEffects_.erase(it);
}

}  // namespace engine
