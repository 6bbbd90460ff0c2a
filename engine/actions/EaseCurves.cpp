/*
 * Computes eased progress with stateless functions of t, plus a power or a period where the curve
 * needs one. Most in-out forms join a half-scale "in" curve and a half-scale "out" curve at t =
 * 0.5, where both give 0.5. Some "in" forms are derived from the "out" form as 1 - out(1 - t), so
 * a change to bounceOut or elasticOut also changes its relatives.
 */
#include "engine/actions/EaseCurves.h"

#include <cmath>
#include <numbers>

namespace engine::ease {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kBackOvershoot = 1.70158f;
}  // namespace

float powerIn(float t, float power) { return std::pow(t, power); }

float powerOut(float t, float power) { return 1.0f - std::pow(1.0f - t, power); }

float powerInOut(float t, float power) {
    // With power 2, t = 0.25 gives 0.5 * 0.5^2 = 0.125 and t = 0.75 gives 1 - 0.5 * 0.5^2 = 0.875,
    // mirror images about the middle.
    return t < 0.5f ? 0.5f * std::pow(2.0f * t, power) : 1.0f - 0.5f * std::pow(2.0f - 2.0f * t, power);
}

float sineIn(float t) { return 1.0f - std::cos(t * kPi / 2.0f); }

float sineOut(float t) { return std::sin(t * kPi / 2.0f); }

float sineInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1.0f); }

// The ends are slightly off: t = 1 gives 0.999, and t = 0 gives a tiny negative value, which is
// why callers pin them.
float exponentialIn(float t) { return std::pow(2.0f, 10.0f * (t - 1.0f)) - 0.001f; }

float exponentialOut(float t) { return 1.0f - std::pow(2.0f, -10.0f * t); }

// Negative while t is below about 0.63; t = 0.5 gives about -0.088.
float backIn(float t) { return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot); }

float backOut(float t) {
    const float u = t - 1.0f;
    return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
}

float backInOut(float t) {
    const float s = kBackOvershoot * 1.525f;
    if (t < 0.5f) {
        const float u = 2.0f * t;
        return 0.5f * u * u * ((s + 1.0f) * u - s);
    }
    const float u = 2.0f * t - 2.0f;
    return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
}

float bounceOut(float t) {
    // Four parabolas of equal steepness. Since 2.75^2 = 7.5625, the first reaches exactly 1 at t =
    // 1/2.75, and the others start from 1 there, dipping to 0.75, 0.9375 and 0.984375. Changing
    // one constant alone opens a jump between pieces.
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

float bounceIn(float t) { return 1.0f - bounceOut(1.0f - t); }

float bounceInOut(float t) {
    return t < 0.5f ? 0.5f * (1.0f - bounceOut(1.0f - 2.0f * t)) : 0.5f * bounceOut(2.0f * t - 1.0f) + 0.5f;
}

float elasticOut(float t, float period) {
    // The halves of elasticInOut reach the ends exactly.
    if (t <= 0.0f || t >= 1.0f) return t;
    // The quarter-period shift makes the sine -1 at t = 0, so the curve starts from 0; period is a
    // divisor and must not be zero.
    return std::pow(2.0f, -10.0f * t) * std::sin((t - period / 4.0f) * kTwoPi / period) + 1.0f;
}

float elasticIn(float t, float period) { return 1.0f - elasticOut(1.0f - t, period); }

float elasticInOut(float t, float period) {
    return t < 0.5f ? 0.5f * elasticIn(2.0f * t, period) : 0.5f * elasticOut(2.0f * t - 1.0f, period) + 0.5f;
}

}  // namespace engine::ease
