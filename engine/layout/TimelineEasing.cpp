#include "engine/layout/TimelineEasing.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace engine {
namespace {

constexpr float kBackOvershoot = 1.70158f;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

float bounceOut(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float elasticOut(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) return t;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - period / 4.0f) * kTwoPi / period) + 1.0f;
}

float elasticIn(float t, float period) { return 1.0f - elasticOut(1.0f - t, period); }

}  // namespace

float TimelineEasing::apply(float t) const {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float power = rate > 0.0f ? rate : 2.0f;
    const float period = rate > 0.0f ? rate : 0.3f;
    switch (kind) {
        case EasingKind::LINEAR:
            return t;
        case EasingKind::INSTANT:
            return 0.0f;
        case EasingKind::EASE_IN:
            return std::pow(t, power);
        case EasingKind::EASE_OUT:
            return 1.0f - std::pow(1.0f - t, power);
        case EasingKind::EASE_IN_OUT:
            return t < 0.5f ? 0.5f * std::pow(2.0f * t, power) : 1.0f - 0.5f * std::pow(2.0f - 2.0f * t, power);
        case EasingKind::BACK_IN:
            return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
        case EasingKind::BACK_OUT: {
            const float u = t - 1.0f;
            return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
        }
        case EasingKind::BACK_IN_OUT: {
            const float s = kBackOvershoot * 1.525f;
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return 0.5f * u * u * ((s + 1.0f) * u - s);
            }
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
        }
        case EasingKind::BOUNCE_IN:
            return 1.0f - bounceOut(1.0f - t);
        case EasingKind::BOUNCE_OUT:
            return bounceOut(t);
        case EasingKind::BOUNCE_IN_OUT:
            return t < 0.5f ? 0.5f * (1.0f - bounceOut(1.0f - 2.0f * t)) : 0.5f * bounceOut(2.0f * t - 1.0f) + 0.5f;
        case EasingKind::ELASTIC_IN:
            return elasticIn(t, period);
        case EasingKind::ELASTIC_OUT:
            return elasticOut(t, period);
        case EasingKind::ELASTIC_IN_OUT:
            return t < 0.5f ? 0.5f * elasticIn(2.0f * t, period) : 0.5f * elasticOut(2.0f * t - 1.0f, period) + 0.5f;
    }
    return t;
}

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
