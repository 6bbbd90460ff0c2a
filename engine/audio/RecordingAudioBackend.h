#pragma once
// Test back end: records every call with its arguments and keeps a model of what is
// playing. Tests install it with install() and inspect it after driving the game.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

enum class AudioOp {
    PreloadMusic,
    PlayMusic,
    StopMusic,
    SetMusicVolume,
    PreloadEffect,
    UnloadEffect,
    PlayEffect,
    StopEffect,
    StopAllEffects,
    SetEffectsVolume,
};

struct AudioCall {
    AudioOp op = AudioOp::PlayEffect;
    std::string path;  // empty for calls without a path
    unsigned id = 0;   // effect id for PlayEffect and StopEffect
    EffectParams params;
    float volume = 0.0f;       // for the volume setters
    bool releaseData = false;  // for StopMusic

    // Compact text such as "playEffect(Sounds/ng.mp3, id=3, loop=0, pitch=1, pan=0, gain=1)".
    std::string toString() const;
};

class RecordingAudioBackend : public AudioBackend {
public:
    struct PlayingEffect {
        std::string path;
        EffectParams params;
    };

    // Makes a fresh recorder the back end of SimpleAudioEngine; the engine owns it.
    static RecordingAudioBackend* install();

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    bool isMusicPlaying() const override { return musicPlaying_; }
    void setMusicVolume(float volume) override;
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    bool playEffect(unsigned id, const std::string& path, const EffectParams& params) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    const std::vector<AudioCall>& calls() const { return calls_; }
    // calls() as toString() lines, for readable expectations.
    std::vector<std::string> callLines() const;
    // Only the calls of one kind.
    std::vector<AudioCall> callsOf(AudioOp op) const;
    void clearCalls() { calls_.clear(); }

    // The track last asked to play (kept after a stop), whether it loops, and its volume.
    const std::string& musicPath() const { return musicPath_; }
    bool musicLoops() const { return musicLoops_; }
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }
    const std::map<unsigned, PlayingEffect>& playingEffects() const { return playingEffects_; }
    bool isEffectPlaying(unsigned id) const { return playingEffects_.count(id) != 0; }
    const std::set<std::string>& loadedMusic() const { return loadedMusic_; }
    const std::set<std::string>& loadedEffects() const { return loadedEffects_; }

    // Simulates a non-looping track or effect reaching its end (looping ones never do).
    void finishMusic();
    void finishEffect(unsigned id);

private:
    AudioCall& record(AudioOp op) {
        calls_.emplace_back().op = op;
        return calls_.back();
    }

    std::vector<AudioCall> calls_;
    std::string musicPath_;
    bool musicPlaying_ = false;
    bool musicLoops_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::map<unsigned, PlayingEffect> playingEffects_;
    std::set<std::string> loadedMusic_;
    std::set<std::string> loadedEffects_;
};

const char* audioOpName(AudioOp op);

}  // namespace engine
