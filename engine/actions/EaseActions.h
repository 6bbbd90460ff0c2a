/*
 * Pairs an inner ActionInterval with an EaseCurve and a rate, and is an ActionInterval itself, so
 * one ease can wrap another. The alias structs at the end fix the curve as a template argument and
 * forward to ActionEase::create, so what they return is a plain ActionEase and not a type of its
 * own. getCurve() is therefore the way to tell an EaseIn from an EaseOut at run time.
 */
#pragma once
// Eases: wrap an interval action and bend its progress curve.
#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace engine {

enum class EaseCurve {
    LINEAR,
    IN,   // t^rate
    OUT,  // t^(1/rate)
    IN_OUT,
    SINE_IN,
    SINE_OUT,
    SINE_IN_OUT,
    EXPONENTIAL_IN,
    EXPONENTIAL_OUT,
    BACK_IN,
    BACK_OUT,
    BOUNCE_OUT,
    ELASTIC_OUT,
};

// Applies a curve to a progress value in [0, 1].
float applyEase(EaseCurve curve, float t, float rate = 2.0f);

class ActionEase : public ActionInterval {
public:
    static ActionEase* create(ActionInterval* inner, EaseCurve curve, float rate = 2.0f);
    bool initWithAction(ActionInterval* inner, EaseCurve curve, float rate);
    ~ActionEase() override;

    ActionEase* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    EaseCurve getCurve() const { return curve_; }
    // Lends the pointer without handing over ownership; inner_ keeps its reference.
    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<ActionInterval> inner_;
    EaseCurve curve_ = EaseCurve::LINEAR;
    float rate_ = 2.0f;
};

// The usual names: EaseIn::create(action, rate), EaseSineIn::create(action), ...
template <EaseCurve Curve>
struct RatedEase {
    // The rate has no default here, unlike in ActionEase::create, so a caller of EaseIn, EaseOut
    // or EaseInOut has to choose one.
    static ActionEase* create(ActionInterval* a, float rate) { return ActionEase::create(a, Curve, rate); }
};
template <EaseCurve Curve>
struct FixedEase {
    // Passes no rate, so the action gets the default 2.0 from ActionEase::create.
    static ActionEase* create(ActionInterval* a) { return ActionEase::create(a, Curve); }
};

using EaseIn = RatedEase<EaseCurve::IN>;
using EaseOut = RatedEase<EaseCurve::OUT>;
using EaseInOut = RatedEase<EaseCurve::IN_OUT>;
using EaseSineIn = FixedEase<EaseCurve::SINE_IN>;
using EaseSineOut = FixedEase<EaseCurve::SINE_OUT>;
using EaseSineInOut = FixedEase<EaseCurve::SINE_IN_OUT>;
using EaseExponentialIn = FixedEase<EaseCurve::EXPONENTIAL_IN>;
using EaseExponentialOut = FixedEase<EaseCurve::EXPONENTIAL_OUT>;
using EaseBackIn = FixedEase<EaseCurve::BACK_IN>;
using EaseBackOut = FixedEase<EaseCurve::BACK_OUT>;
using EaseBounceOut = FixedEase<EaseCurve::BOUNCE_OUT>;
using EaseElasticOut = FixedEase<EaseCurve::ELASTIC_OUT>;

}  // namespace engine
