#pragma once
// Actions change a node over time. Run one with Node::runAction; the action manager steps
// it once a frame with the frame's delta. Timing: an action started before a frame's update
// phase counts that frame's delta; one started during the update phase (from a schedule or
// another action's callback) starts counting in the next frame. An interval action ends in
// the update where its elapsed time reaches its duration.
#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // A fresh copy that has not started.
    virtual Action* clone() const = 0;
    virtual void startWithTarget(Node* target);
    // Ends the action; the target reads null afterwards.
    virtual void stop();
    // Advances by dt seconds (called by the action manager).
    virtual void step(float dt) = 0;
    // Applies progress t in [0, 1].
    virtual void update(float t) {}
    virtual bool isDone() const { return true; }

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
};

// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    FiniteTimeAction* clone() const override = 0;

protected:
    float duration_ = 0.0f;
};

// Lasts `duration` seconds; update(t) gets elapsed / duration.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }
    ActionInterval* clone() const override = 0;

    // Times within this of the duration count as reached (frame sums drift in float).
    static constexpr double TIME_EPSILON = 1e-4;

protected:
    double elapsed_ = 0.0;
};

// Happens at once, on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    ActionInstant* clone() const override = 0;

private:
    bool done_ = false;
};

}  // namespace engine
