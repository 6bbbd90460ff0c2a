#pragma once
// Shows the frames of an animation on a sprite over the animation's duration
// (frames × delay × loops). The animation holds its frames, so removing their sheet from
// the frame cache does not stop it.
#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace engine {

class Animation;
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
    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    int lastFrame_ = -1;
    unsigned lastLoop_ = 0;
};

}  // namespace engine
