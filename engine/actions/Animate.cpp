/*
 * Turns the progress of an interval action into a frame index and sets that frame on a sprite.
 * Starting resets the state and reads the animation's loops and delay total; each update finds the
 * loop and the position in it, then picks a frame. The range for which a pick holds is remembered,
 * so most of the work is skipped until the position leaves it or the animation's revision changes.
 * Stopping puts back the original frame if the animation asks for it.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    return createAutoreleasedWith<Animate>(&Animate::initWithAnimation, animation);
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) {
        log("Animate::create: animation is null");
        return false;
    }
    animation_.reset(animation);
    ActionInterval::initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
    return true;
}

Animate::~Animate() = default;

Animate* Animate::clone() const { return create(animation_.get()); }

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame counts as shown, so the first update sets one even if its index is 0.
    lastFrame_ = -1;
    lastLoop_ = 0;
    // With another kind of node the action still runs for its duration, but its updates do
    // nothing.
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_) log("Animate: the target is not a sprite; nothing will show");
    originalFrame_.reset(sprite_ && animation_->getRestoreOriginalFrame() ? sprite_->getSpriteFrame() : nullptr);
    readAnimation();
}

void Animate::readAnimation() {
    seenRevision_ = animation_->getRevision();
    // At least 1, so that loops_ - 1 in update cannot wrap around.
    loops_ = std::max(1U, animation_->getLoops());
    // Zero for an empty animation makes update return before it indexes the frames.
    totalUnits_ = animation_->getFrames().empty() ? 0.0f : animation_->getTotalDelayUnits();
    pickedFrom_ = std::numeric_limits<double>::infinity();  // no pick holds until the next one
}

void Animate::stop() {
    if (sprite_ && originalFrame_) sprite_->setSpriteFrame(originalFrame_.get());
    originalFrame_.reset();
    sprite_ = nullptr;
    ActionInterval::stop();
}

// With delays 1, 2, 1 the starts are 0, 1, 3: units 1.5 gives index 1, valid from 1 up to but not
// including 3. When starts are equal, as after a zero delay, the later frame wins.
int Animate::pickFrame(double units) {
    const auto& frames = animation_->getFrames();
    int index = 0;
    bool matched = false;
    double start = 0.0;
    pickedUntil_ = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (units >= start) {
            index = static_cast<int>(i);
            matched = true;
            pickedFrom_ = start;
            pickedUntil_ = std::numeric_limits<double>::infinity();
        } else {
            pickedUntil_ = std::min(pickedUntil_, start);
        }
        start += static_cast<double>(frames[i]->getDelayUnits());
    }
    if (!matched) pickedFrom_ = -std::numeric_limits<double>::infinity();
    return index;
}

void Animate::update(float t) {
    if (!sprite_) return;
    if (animation_->getRevision() != seenRevision_) readAnimation();
    if (totalUnits_ <= 0.0f) return;

    // Position within the current loop, in delay units.
    const double span = static_cast<double>(t) * loops_;
    // The tolerance lets a loop begin slightly early. With 2 loops and t 0.49998 the span is
    // 0.99996, which counts as loop 1; the position, -0.00004, is then raised to 0.
    unsigned loop = static_cast<unsigned>(std::floor(span + ActionInterval::TIME_EPSILON));
    double within = span - loop;
    // At t 1 the span equals loops_, one past the last loop, so this holds the end of the last
    // loop and thus its last frame.
    if (loop >= loops_) {
        loop = loops_ - 1;
        within = 1.0;
    }
    if (within < 0.0) within = 0.0;
    // The small addition makes a position that rounding left just under a frame's start still
    // select that frame.
    const double units = within * static_cast<double>(totalUnits_) + 1e-6;

    const bool samePick = lastFrame_ >= 0 && units >= pickedFrom_ && units < pickedUntil_;
    const int index = samePick ? lastFrame_ : pickFrame(units);
    // A new loop sets the frame again even when the index is unchanged, as in a one-frame
    // animation.
    if (index == lastFrame_ && loop == lastLoop_) return;
    lastFrame_ = index;
    lastLoop_ = loop;
    const auto& frames = animation_->getFrames();
    // An entry without a sprite frame leaves the previous picture on the sprite.
    if (SpriteFrame* frame = frames[static_cast<std::size_t>(index)]->getSpriteFrame()) sprite_->setSpriteFrame(frame);
}

}  // namespace engine
