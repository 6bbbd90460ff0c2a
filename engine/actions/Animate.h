#pragma once
// Shows the frames of an animation on a sprite over the animation's duration
// (frames × delay × loops). The animation holds its frames, so removing their sheet from
// the frame cache does not stop it.
#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace engine {

class Animation;
class Sprite;
class SpriteFrame;

class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool initWithAnimation(Animation* animation);
    ~Animate() override;

    Animate* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animation* getAnimation() const { return animation_.get(); }
    // Index of the frame shown last, -1 before the first.
    int getCurrentFrameIndex() const { return lastFrame_; }

private:
    // The last i whose start is at most `units` (the first frame when none), and the range of
    // `units` for which that stays the answer.
    int pickFrame(double units);
    // The loops and frame times, kept until the animation changes.
    void readAnimation();

    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    // Kept, so that a step touches neither the frames nor their times until the frame shown changes.
    Sprite* sprite_ = nullptr;
    unsigned seenRevision_ = 0;
    unsigned loops_ = 1;
    float totalUnits_ = 0.0f;
    double pickedFrom_ = 0.0;
    double pickedUntil_ = 0.0;
    int lastFrame_ = -1;
    unsigned lastLoop_ = 0;
};

}  // namespace engine
