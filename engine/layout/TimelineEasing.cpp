/*
 * Turns linear progress between two key frames into eased progress and translates layout names
 * into ease kinds. The curves themselves come from EaseCurves.h; this code picks one and supplies
 * its parameter.
 */
#include "engine/layout/TimelineEasing.h"

#include <utility>

#include "engine/actions/EaseCurves.h"

namespace engine {

// The ends are fixed before a curve is chosen, so every kind gives exactly 0 at or below 0 and
// exactly 1 at or above 1.
float TimelineEasing::apply(float t) const {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // One field serves two meanings, so each has its own default. A rate of 0 gives power 2 and
    // period 0.3; a rate of 3 gives 3 for both, and the kind decides which is used.
    const float power = rate > 0.0f ? rate : 2.0f;
    const float period = rate > 0.0f ? rate : 0.3f;
    switch (kind) {
        case EasingKind::LINEAR:
            return t;
        case EasingKind::INSTANT:
            // Holds the start value for progress below 1; the check above has already returned 1
            // at the end.
            return 0.0f;
        case EasingKind::EASE_IN:
            return ease::powerIn(t, power);
        case EasingKind::EASE_OUT:
            return ease::powerOut(t, power);
        case EasingKind::EASE_IN_OUT:
            return ease::powerInOut(t, power);
        case EasingKind::BACK_IN:
            return ease::backIn(t);
        case EasingKind::BACK_OUT:
            return ease::backOut(t);
        case EasingKind::BACK_IN_OUT:
            return ease::backInOut(t);
        case EasingKind::BOUNCE_IN:
            return ease::bounceIn(t);
        case EasingKind::BOUNCE_OUT:
            return ease::bounceOut(t);
        case EasingKind::BOUNCE_IN_OUT:
            return ease::bounceInOut(t);
        case EasingKind::ELASTIC_IN:
            return ease::elasticIn(t, period);
        case EasingKind::ELASTIC_OUT:
            return ease::elasticOut(t, period);
        case EasingKind::ELASTIC_IN_OUT:
            return ease::elasticInOut(t, period);
    }
    return t;
}

// Names are case-sensitive: "easeIn" is found, "easein" gives nullopt. The rate is not part of the
// name and has to be set separately.
std::optional<EasingKind> TimelineEasing::kindFromName(const std::string& name) {
    static const std::pair<const char*, EasingKind> kNames[] = {
        {"linear", EasingKind::LINEAR},
        {"instant", EasingKind::INSTANT},
        {"easeIn", EasingKind::EASE_IN},
        {"easeOut", EasingKind::EASE_OUT},
        {"easeInOut", EasingKind::EASE_IN_OUT},
        {"backIn", EasingKind::BACK_IN},
        {"backOut", EasingKind::BACK_OUT},
        {"backInOut", EasingKind::BACK_IN_OUT},
        {"bounceIn", EasingKind::BOUNCE_IN},
        {"bounceOut", EasingKind::BOUNCE_OUT},
        {"bounceInOut", EasingKind::BOUNCE_IN_OUT},
        {"elasticIn", EasingKind::ELASTIC_IN},
        {"elasticOut", EasingKind::ELASTIC_OUT},
        {"elasticInOut", EasingKind::ELASTIC_IN_OUT},
    };
    for (const auto& [text, kind] : kNames)
        if (name == text) return kind;
    return std::nullopt;
}

}  // namespace engine
