/*
 * Maps progress to a loop and a frame of the animation, and sets a sprite's frame when either
 * changes. startWithTarget clears the record of what was shown and, if the animation asks for it,
 * saves the sprite's current frame for stop to put back. With a target that is not a sprite the
 * action still runs its full time, but shows nothing.
 */
#include "engine/actions/Animate.h"

#include <cmath>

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
    lastFrame_ = -1;
    lastLoop_ = 0;
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (!sprite) log("Animate: the target is not a sprite; nothing will show");
    originalFrame_.reset(sprite && animation_->getRestoreOriginalFrame() ? sprite->getSpriteFrame() : nullptr);
}

void Animate::stop() {
    // The sprite is read before the base stop clears target_. Dropping the saved frame afterwards
    // keeps a second stop from restoring it again.
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (sprite && originalFrame_) sprite->setSpriteFrame(originalFrame_.get());
    originalFrame_.reset();
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    const unsigned loops = std::max(1U, animation_->getLoops());
    const float totalUnits = animation_->getTotalDelayUnits();
    if (totalUnits <= 0.0f) return;

    // Position within the current loop, in delay units.
    const double span = static_cast<double>(t) * loops;
    unsigned loop = static_cast<unsigned>(std::floor(span + ActionInterval::TIME_EPSILON));
    double within = span - loop;
    if (loop >= loops) {
        loop = loops - 1;
        within = 1.0;
    }
    // The tolerance can round up early: a span of 0.99995 counts as loop 1 and leaves within
    // slightly negative.
    if (within < 0.0) within = 0.0;
    const double unitsIn = within * static_cast<double>(totalUnits);

    int index = 0;
    double start = 0.0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Picks the last frame whose start has been reached. With delays 1, 1, 2 the starts are 0,
        // 1, 2, so 2.5 units in selects index 2. A frame with zero delay gives way to its
        // successor, which starts at the same point.
        if (unitsIn + 1e-6 >= start) index = static_cast<int>(i);
        start += static_cast<double>(frames[i]->getDelayUnits());
    }
    if (index == lastFrame_ && loop == lastLoop_) return;
    lastFrame_ = index;
    lastLoop_ = loop;
    if (SpriteFrame* frame = frames[static_cast<std::size_t>(index)]->getSpriteFrame()) sprite->setSpriteFrame(frame);
}

}  // namespace engine
