#pragma once
// Particle descriptions that layouts name: a property list whose top dict holds the
// settings of ParticleConfig under their own names (numbers; "gravity" and "positionVar" as
// [x, y]; colours as [r, g, b, a] on the 0..255 scale), "texture" (a picture) and
// "blendAdditive". A setting that is missing keeps its default; one of the wrong kind is
// logged and keeps its default.
#include <optional>
#include <string>

#include "engine/particles/ParticleConfig.h"

namespace engine {

struct ParticleDescription {
    ParticleConfig config;
    std::string texture;  // "" for the runner's soft dots
    bool blendAdditive = false;
};

class ParticleConfigFile {
public:
    // The most particles a description may ask for at once.
    static constexpr unsigned kMaxParticles = 10000;

    // Nullopt, with a log line, when the file is missing or holds no dict.
    static std::optional<ParticleDescription> read(const std::string& path);
};

}  // namespace engine
