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
    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<ActionInterval> inner_;
    EaseCurve curve_ = EaseCurve::LINEAR;
    float rate_ = 2.0f;
};

// The usual names.
struct EaseIn {
    static ActionEase* create(ActionInterval* a, float rate) { return ActionEase::create(a, EaseCurve::IN, rate); }
};
struct EaseOut {
    static ActionEase* create(ActionInterval* a, float rate) { return ActionEase::create(a, EaseCurve::OUT, rate); }
};
struct EaseInOut {
    static ActionEase* create(ActionInterval* a, float rate) { return ActionEase::create(a, EaseCurve::IN_OUT, rate); }
};
struct EaseSineIn {
    static ActionEase* create(ActionInterval* a) { return ActionEase::create(a, EaseCurve::SINE_IN); }
};
struct EaseSineOut {
    static ActionEase* create(ActionInterval* a) { return ActionEase::create(a, EaseCurve::SINE_OUT); }
};
struct EaseSineInOut {
    static ActionEase* create(ActionInterval* a) { return ActionEase::create(a, EaseCurve::SINE_IN_OUT); }
};
struct EaseExponentialIn {
    static ActionEase* create(ActionInterval* a) { return ActionEase::create(a, EaseCurve::EXPONENTIAL_IN); }
};
struct EaseExponentialOut {
    static ActionEase* create(ActionInterval* a) { return ActionEase::create(a, EaseCurve::EXPONENTIAL_OUT); }
};
struct EaseBackIn {
    static ActionEase* create(ActionInterval* a) { return ActionEase::create(a, EaseCurve::BACK_IN); }
};
struct EaseBackOut {
    static ActionEase* create(ActionInterval* a) { return ActionEase::create(a, EaseCurve::BACK_OUT); }
};
struct EaseBounceOut {
    static ActionEase* create(ActionInterval* a) { return ActionEase::create(a, EaseCurve::BOUNCE_OUT); }
};
struct EaseElasticOut {
    static ActionEase* create(ActionInterval* a) { return ActionEase::create(a, EaseCurve::ELASTIC_OUT); }
};

}  // namespace engine
