/*
 * Keeps a sprite, a percentage and the settings that shape the visible part, and computes the
 * bar's rectangle on request. The setters clamp their input, which keeps that rectangle inside the
 * node's content size.
 */
#include "engine/ui/ProgressTimer.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (!sprite) {
        log("ProgressTimer::create: no sprite given");
        return nullptr;
    }
    return createAutoreleasedWith<ProgressTimer>(&ProgressTimer::initWithSprite, sprite);
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    // The sprite is held by reference count, not as a child; its size is copied here and not
    // followed later.
    sprite_.reset(sprite);
    setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.0f, 100.0f); }

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    midpoint_ = Vec2(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    barChangeRate_ = Vec2(std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f));
}

Rect ProgressTimer::getBarVisibleRect() const {
    const float alpha = percentage_ / 100.0f;
    // Along each axis the shown share of the extent, placed around the midpoint.
    auto span = [&](float mid, float rate, float extent) {
        // At rate 0 the share is 1 whatever the percentage. At rate 1, 25 percent, midpoint 0.5
        // and extent 200, the share is 0.25, from is 0.375 and to is 0.625, giving start 75 and
        // length 50.
        const float share = 1.0f - rate + rate * alpha;
        const float from = mid - mid * share;
        const float to = mid + (1.0f - mid) * share;
        return std::pair<float, float>(from * extent, (to - from) * extent);
    };
    const Size& size = getContentSize();
    const auto [x, w] = span(midpoint_.x, barChangeRate_.x, size.width);
    const auto [y, h] = span(midpoint_.y, barChangeRate_.y, size.height);
    return Rect(x, y, w, h);
}

}  // namespace engine
