/*
 * Reshapes the progress of an interval action without changing its length. ActionEase keeps the
 * time, and each update sends its fraction through applyEase before handing it to the inner
 * action's update. The inner action's step is not used, so its own elapsed time stays where
 * startWithTarget put it. Start and stop are passed on to it.
 */
#include "engine/actions/EaseActions.h"

#include "engine/actions/EaseCurves.h"
#include "engine/base/Log.h"

namespace engine {

float applyEase(EaseCurve curve, float t, float rate) {
    // Both ends are fixed before a curve is chosen, so the inner action starts from exactly 0 and
    // finishes on exactly 1 whatever the curve or rate.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (curve) {
        case EaseCurve::LINEAR:
            return t;
        case EaseCurve::IN:
            return ease::powerIn(t, rate);
        case EaseCurve::OUT:
            // The root curve rather than the mirrored power.
            return ease::powerIn(t, 1.0f / rate);
        case EaseCurve::IN_OUT:
            return ease::powerInOut(t, rate);
        case EaseCurve::SINE_IN:
            return ease::sineIn(t);
        case EaseCurve::SINE_OUT:
            return ease::sineOut(t);
        case EaseCurve::SINE_IN_OUT:
            return ease::sineInOut(t);
        case EaseCurve::EXPONENTIAL_IN:
            return ease::exponentialIn(t);
        case EaseCurve::EXPONENTIAL_OUT:
            return ease::exponentialOut(t);
        case EaseCurve::BACK_IN:
            return ease::backIn(t);
        case EaseCurve::BACK_OUT:
            return ease::backOut(t);
        case EaseCurve::BOUNCE_OUT:
            return ease::bounceOut(t);
        case EaseCurve::ELASTIC_OUT:
            return ease::elasticOut(t, 0.3f);
    }
    // Reached for a value that matches no case; progress then stays linear.
    return t;
}

ActionEase* ActionEase::create(ActionInterval* inner, EaseCurve curve, float rate) {
    return createAutoreleasedWith<ActionEase>(&ActionEase::initWithAction, inner, curve, rate);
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

// The inner action is cloned too, since sharing it would let two runs overwrite each other's
// target and state.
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
