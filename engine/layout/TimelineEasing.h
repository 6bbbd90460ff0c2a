#pragma once
// The eases a key frame may name: how a value moves towards the next key frame.
#include <optional>
#include <string>

namespace engine {

enum class EasingKind {
    LINEAR,
    INSTANT,  // holds the value until the next key frame
    EASE_IN,
    EASE_OUT,
    EASE_IN_OUT,
    BACK_IN,
    BACK_OUT,
    BACK_IN_OUT,
    BOUNCE_IN,
    BOUNCE_OUT,
    BOUNCE_IN_OUT,
    ELASTIC_IN,
    ELASTIC_OUT,
    ELASTIC_IN_OUT,
};

struct TimelineEasing {
    EasingKind kind = EasingKind::LINEAR;
    // The rate of EASE_* (2 by default) or the period of ELASTIC_* (0.3 by default).
    float rate = 0.0f;

    // Maps progress 0..1 to the eased progress.
    float apply(float t) const;
    // By layout name ("linear", "instant", "easeIn", ...); nullopt for an unknown name.
    static std::optional<EasingKind> kindFromName(const std::string& name);
};

}  // namespace engine
