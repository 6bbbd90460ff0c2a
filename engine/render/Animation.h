#pragma once
// A list of sprite frames with a delay per frame and a loop count, played by Animate.
// The animation holds its frames.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

namespace engine {

class SpriteFrame;

// Has no setters after init, and is held by reference count, so one frame object can sit in
// several animations.
class AnimationFrame : public Ref {
public:
    static AnimationFrame* create(SpriteFrame* frame, float delayUnits, const ValueMap& userInfo = {});
    bool init(SpriteFrame* frame, float delayUnits, const ValueMap& userInfo);
    ~AnimationFrame() override;

    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    float getDelayUnits() const { return delayUnits_; }
    const ValueMap& getUserInfo() const { return userInfo_; }

private:
    RefPtr<SpriteFrame> frame_;
    // A relative length: a frame of 2 units lasts twice as long as one of 1, whatever the delay
    // per unit.
    float delayUnits_ = 1.0f;
    ValueMap userInfo_;
};

class Animation : public Ref {
public:
    static Animation* create();
    // Each frame one unit long; null frames are skipped.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit = 0.0f,
                                             unsigned loops = 1);
    static Animation* create(const std::vector<AnimationFrame*>& frames, float delayPerUnit, unsigned loops = 1);
    bool init();
    ~Animation() override;

    void addSpriteFrame(SpriteFrame* frame);
    void addFrame(AnimationFrame* frame);
    // Refers to the live list, so adding a frame can invalidate iterators taken from it.
    const std::vector<RefPtr<AnimationFrame>>& getFrames() const { return frames_; }

    void setDelayPerUnit(float delay) { delayPerUnit_ = delay; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setLoops(unsigned loops) {
        loops_ = loops;
        ++revision_;
    }
    unsigned getLoops() const { return loops_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    float getTotalDelayUnits() const;
    // One loop.
    float getDuration() const;
    // Changes with every change of the frames or loops (players re-read what they keep).
    unsigned getRevision() const { return revision_; }

private:
    std::vector<RefPtr<AnimationFrame>> frames_;
    float delayPerUnit_ = 0.0f;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
    unsigned revision_ = 0;
};

}  // namespace engine
