/*
 * Builds timed lists of sprite frames and works out how long they run. Both list factories start
 * from an empty animation, append through addSpriteFrame or addFrame, then set the delay and the
 * loops. Frame lengths are kept in units, so one delay per unit scales the whole list. Each append
 * moves the revision counter on, which tells players to re-read the frames.
 */
#include "engine/render/Animation.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits, const ValueMap& userInfo) {
    return createAutoreleased<AnimationFrame>(frame, delayUnits, userInfo);
}

bool AnimationFrame::init(SpriteFrame* frame, float delayUnits, const ValueMap& userInfo) {
    // Refused before any field is set, so a frame that passed init has a picture.
    if (!frame) {
        log("AnimationFrame: sprite frame is null");
        return false;
    }
    frame_.reset(frame);
    delayUnits_ = delayUnits;
    userInfo_ = userInfo;
    return true;
}

AnimationFrame::~AnimationFrame() = default;

Animation* Animation::create() { return createAutoreleased<Animation>(); }

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* animation = create();
    if (!animation) return nullptr;
    // Null entries are left out, so the animation can hold fewer frames than the list.
    for (SpriteFrame* frame : frames) {
        if (frame) {
            animation->addSpriteFrame(frame);
        } else {
            log("Animation: a missing sprite frame is skipped");
        }
    }
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

Animation* Animation::create(const std::vector<AnimationFrame*>& frames, float delayPerUnit, unsigned loops) {
    Animation* animation = create();
    if (!animation) return nullptr;
    for (AnimationFrame* frame : frames)
        if (frame) animation->addFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

bool Animation::init() { return true; }

Animation::~Animation() = default;

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (AnimationFrame* f = AnimationFrame::create(frame, 1.0f)) frames_.emplace_back(f);
    ++revision_;
}

void Animation::addFrame(AnimationFrame* frame) {
    if (frame) frames_.emplace_back(frame);
    ++revision_;
}

float Animation::getTotalDelayUnits() const {
    float total = 0.0f;
    for (const auto& f : frames_) total += f->getDelayUnits();
    return total;
}

// Units of 1, 2 and 1 at 0.5 per unit give 4 × 0.5 = 2, whatever the loop count.
float Animation::getDuration() const { return getTotalDelayUnits() * delayPerUnit_; }

}  // namespace engine
