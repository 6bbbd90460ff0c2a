#include "engine/actions/EaseActions.h"

#include <cmath>
#include <numbers>

#include "engine/base/Log.h"

namespace engine {
namespace {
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
}  // namespace

float applyEase(EaseCurve curve, float t, float rate) {
    constexpr float pi = std::numbers::pi_v<float>;
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (curve) {
        case EaseCurve::LINEAR:
            return t;
        case EaseCurve::IN:
            return std::pow(t, rate);
        case EaseCurve::OUT:
            return std::pow(t, 1.0f / rate);
        case EaseCurve::IN_OUT: {
            const float u = t * 2.0f;
            return u < 1.0f ? 0.5f * std::pow(u, rate) : 1.0f - 0.5f * std::pow(2.0f - u, rate);
        }
        case EaseCurve::SINE_IN:
            return 1.0f - std::cos(t * pi / 2.0f);
        case EaseCurve::SINE_OUT:
            return std::sin(t * pi / 2.0f);
        case EaseCurve::SINE_IN_OUT:
            return -0.5f * (std::cos(pi * t) - 1.0f);
        case EaseCurve::EXPONENTIAL_IN:
            return std::pow(2.0f, 10.0f * (t - 1.0f)) - 0.001f;
        case EaseCurve::EXPONENTIAL_OUT:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case EaseCurve::BACK_IN: {
            const float s = 1.70158f;
            return t * t * ((s + 1.0f) * t - s);
        }
        case EaseCurve::BACK_OUT: {
            const float s = 1.70158f;
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case EaseCurve::BOUNCE_OUT:
            return bounceOut(t);
        case EaseCurve::ELASTIC_OUT: {
            const float period = 0.3f;
            return std::pow(2.0f, -10.0f * t) * std::sin((t - period / 4.0f) * pi * 2.0f / period) + 1.0f;
        }
    }
    return t;
}

ActionEase* ActionEase::create(ActionInterval* inner, EaseCurve curve, float rate) {
    auto* action = new (std::nothrow) ActionEase();
    if (action && action->initWithAction(inner, curve, rate)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

bool ActionEase::initWithAction(ActionInterval* inner, EaseCurve curve, float rate) {
    if (!inner) {
        log("ActionEase::create: null action");
        return false;
    }
    inner_.reset(inner);
    curve_ = curve;
    rate_ = rate;
    ActionInterval::initWithDuration(inner->getDuration());
    return true;
}

ActionEase::~ActionEase() = default;

ActionEase* ActionEase::clone() const { return create(inner_->clone(), curve_, rate_); }

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) { inner_->update(applyEase(curve_, t, rate_)); }

}  // namespace engine
