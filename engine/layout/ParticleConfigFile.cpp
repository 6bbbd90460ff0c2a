/*
 * Turns a property-list file into a ParticleDescription, one setting at a time. read loads the top
 * dict and hands each entry to readSetting, which looks the key up in three tables of member
 * pointers and then tries the few keys that need checks of their own. A value is checked in full
 * before it is written, so a refused one leaves the default in place and the rest of the file
 * still counts. Nothing is shared between reads but the constant tables.
 */
#include "engine/layout/ParticleConfigFile.h"

#include <cmath>

#include "engine/base/ContentFaults.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"

namespace engine {
namespace {

// Largest magnitude accepted for a number, in either direction. It keeps the cast to float in
// toNumber within range: 2e9 is refused, -1e9 passes.
constexpr double kLargest = 1e9;

// Pairs a key with the float member it fills. A further plain float setting needs a row here, and
// a test in inRange as well if its range is limited.
constexpr std::pair<const char*, float ParticleConfig::*> kNumbers[] = {
    {"duration", &ParticleConfig::duration},
    {"emissionRate", &ParticleConfig::emissionRate},
    {"life", &ParticleConfig::life},
    {"lifeVar", &ParticleConfig::lifeVar},
    {"angle", &ParticleConfig::angle},
    {"angleVar", &ParticleConfig::angleVar},
    {"speed", &ParticleConfig::speed},
    {"speedVar", &ParticleConfig::speedVar},
    {"radialAccel", &ParticleConfig::radialAccel},
    {"radialAccelVar", &ParticleConfig::radialAccelVar},
    {"startSize", &ParticleConfig::startSize},
    {"startSizeVar", &ParticleConfig::startSizeVar},
    {"endSize", &ParticleConfig::endSize},
    {"endSizeVar", &ParticleConfig::endSizeVar},
    {"startSpin", &ParticleConfig::startSpin},
    {"startSpinVar", &ParticleConfig::startSpinVar},
    {"endSpin", &ParticleConfig::endSpin},
    {"endSpinVar", &ParticleConfig::endSpinVar},
};

constexpr std::pair<const char*, Vec2 ParticleConfig::*> kPoints[] = {
    {"gravity", &ParticleConfig::gravity},
    {"positionVar", &ParticleConfig::positionVar},
};

constexpr std::pair<const char*, Color4F ParticleConfig::*> kColors[] = {
    {"startColor", &ParticleConfig::startColor},
    {"startColorVar", &ParticleConfig::startColorVar},
    {"endColor", &ParticleConfig::endColor},
    {"endColorVar", &ParticleConfig::endColorVar},
};

std::optional<float> toNumber(const Value& value) {
    if (!value.isNumber()) return std::nullopt;
    const double v = value.asDouble();
    // The finite test is what stops NaN: comparing NaN with kLargest gives false, so the magnitude
    // test alone would let it through.
    if (!std::isfinite(v) || std::fabs(v) > kLargest) return std::nullopt;
    return static_cast<float>(v);
}

// `count` numbers of a vector, each within [low, high].
bool toNumbers(const Value& value, float* out, std::size_t count, float low, float high) {
    // The length must match exactly, so a colour written as [255, 0, 0] is refused rather than
    // completed with an alpha.
    if (value.getType() != Value::Type::VECTOR || value.vectorRef().size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        const auto v = toNumber(value.vectorRef()[i]);
        if (!v || *v < low || *v > high) return false;
        out[i] = *v;
    }
    return true;
}

// Settings whose range matters to the simulation.
bool inRange(const std::string& key, float v) {
    // The marker is matched by exact equality, so a negative duration other than the marker is
    // refused.
    if (key == "duration") return v == ParticleConfig::INFINITE_DURATION || v >= 0.0f;
    if (key == "emissionRate" || key == "life") return v >= 0.0f;
    return true;
}

// Reads one setting into the description; false when the key is known but its value is bad,
// nullopt when the key is unknown.
std::optional<bool> readSetting(const std::string& key, const Value& value, ParticleDescription& out) {
    for (const auto& [name, member] : kNumbers) {
        if (key != name) continue;
        const auto v = toNumber(value);
        if (!v || !inRange(key, *v)) return false;
        out.config.*member = *v;
        return true;
    }
    for (const auto& [name, member] : kPoints) {
        if (key != name) continue;
        // A scratch array, because toNumbers may store the first element and then fail on the
        // second. The member is assigned only once both are good.
        float v[2];
        if (!toNumbers(value, v, 2, static_cast<float>(-kLargest), static_cast<float>(kLargest))) return false;
        out.config.*member = Vec2(v[0], v[1]);
        return true;
    }
    for (const auto& [name, member] : kColors) {
        if (key != name) continue;
        float v[4];
        if (!toNumbers(value, v, 4, 0.0f, 255.0f)) return false;
        // Components are stored as read, with no division: [255, 128, 0, 255] becomes Color4F(255,
        // 128, 0, 255).
        out.config.*member = Color4F(v[0], v[1], v[2], v[3]);
        return true;
    }
    if (key == "totalParticles") {
        const auto v = toNumber(value);
        // Whole numbers from 1 to kMaxParticles pass: 250 is taken, 250.5 and 0 are refused. These
        // tests also keep the cast to unsigned below exact.
        if (!v || *v < 1.0f || *v > static_cast<float>(ParticleConfigFile::kMaxParticles) || std::floor(*v) != *v)
            return false;
        out.config.totalParticles = static_cast<unsigned>(*v);
        return true;
    }
    if (key == "texture") {
        if (value.getType() != Value::Type::STRING) return false;
        out.texture = value.asString();
        return true;
    }
    if (key == "blendAdditive") {
        if (value.getType() != Value::Type::BOOLEAN) return false;
        out.blendAdditive = value.asBool();
        return true;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ParticleDescription> ParticleConfigFile::read(const std::string& path) {
    if (!FileUtils::isFileExist(path)) {
        logContentFault(path, "ParticleConfigFile: particle description \"%s\" not found", path.c_str());
        return std::nullopt;
    }
    const ValueMap settings = FileUtils::getValueMapFromFile(path);
    // A dict without entries ends here too, so it counts as a failed read and not as a description
    // made of defaults.
    if (settings.empty()) {
        logContentFault(path, "ParticleConfigFile: \"%s\" holds no particle settings", path.c_str());
        return std::nullopt;
    }
    ParticleDescription description;
    for (const auto& [key, value] : settings) {
        const auto good = readSetting(key, value, description);
        // The result has two layers: an empty optional is an unknown key, a held false is a bad
        // value. Emptiness must be tested before the optional is dereferenced.
        if (!good)
            logContentFault(path, "ParticleConfigFile: %s: unknown setting \"%s\"; ignored", path.c_str(), key.c_str());
        else if (!*good)
            logContentFault(path, "ParticleConfigFile: %s: bad value of \"%s\" (%s); the default is kept", path.c_str(),
                            key.c_str(), value.description().c_str());
    }
    // Reached even when every setting was refused; the caller then gets a description equal to the
    // defaults, not nullopt.
    return description;
}

}  // namespace engine
