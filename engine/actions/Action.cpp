/*
 * Turns frame deltas into progress. ActionInterval::step adds to a double clock and passes update
 * a fraction, while an instant action gets 1 on each step and is done after the first.
 * startWithTarget resets the clock or flag, so an object can be run again.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.0f, duration);
    elapsed_ = 0.0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
}

void ActionInterval::step(float dt) {
    elapsed_ += static_cast<double>(dt);
    const double duration = static_cast<double>(duration_);
    double t = 1.0;
    // A duration of 0 keeps t at 1 and avoids the division; 0.5 s into 2 s gives 0.25.
    if (duration > 0.0 && elapsed_ + TIME_EPSILON < duration) t = std::clamp(elapsed_ / duration, 0.0, 1.0);
    update(static_cast<float>(t));
}

bool ActionInterval::isDone() const { return elapsed_ + TIME_EPSILON >= static_cast<double>(duration_); }

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;
    update(1.0f);
}

}  // namespace engine
