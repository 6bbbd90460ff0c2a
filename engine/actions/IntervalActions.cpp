/*
 * Animates node properties in two phases. The init methods store the duration and the goal;
 * startWithTarget() samples the node's current value, so it must run before update() and can run
 * again for a fresh start. update() then works out the property from that sample and the progress
 * t instead of adding small steps, so skipped frames cause no drift. MoveBy alone also tracks
 * changes made by others between updates. clone() passes the configured values through create(),
 * leaving the samples behind.
 */
#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {
template <class T, class... Args>
T* make(Args&&... args) {
    // T's own initWithDuration hides the inherited ones, so the argument list must fit that
    // overload; FadeIn, FadeOut and DelayTime use the one they inherit.
    return createAutoreleasedWith<T>([&](T& action) { return action.initWithDuration(std::forward<Args>(args)...); });
}

float lerp(float from, float to, float t) { return from + (to - from) * t; }

uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
    const float v = lerp(static_cast<float>(from), static_cast<float>(to), t);
    // Progress outside 0 to 1 can push the value past the byte range, and the clamp keeps the cast
    // from wrapping. Rounding is to nearest: 255 to 0 at t = 0.5 gives 127.5, stored as 128.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
}
}  // namespace

// --- MoveBy / MoveTo ---

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return make<MoveBy>(duration, delta); }

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    ActionInterval::initWithDuration(duration);
    delta_ = delta;
    return true;
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Setting previous_ to the start as well makes the first update see no outside movement.
    start_ = previous_ = target->getPosition();
    // In the "to" form the delta is worked out anew on each start: an end of 100 and a start of 30
    // give 70.
    if (end_) delta_ = *end_ - start_;
}

void MoveBy::update(float t) {
    if (!target_) return;
    if (end_) {
        target_->setPosition(positionAt(t));
        return;
    }
    // Follows changes other actions make meanwhile (several moves add up).
    const Vec2 current = target_->getPosition();
    // Shifts the start by whatever others moved the node since the last update. With start 0 and
    // delta 100, t = 0.5 sets 50; if another action then adds 7, current is 57, start_ becomes 7
    // and t = 0.6 sets 67.
    start_ += current - previous_;
    const Vec2 next = positionAt(t);
    target_->setPosition(next);
    previous_ = next;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) { return make<MoveTo>(duration, position); }

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    // The zero delta is a placeholder until startWithTarget() measures the real one.
    MoveBy::initWithDuration(duration, Vec2::ZERO);
    moveTo(position);
    return true;
}

// Dereferencing end_ relies on initWithDuration() having set it.
MoveTo* MoveTo::clone() const { return create(duration_, *end_); }

// --- JumpBy / JumpTo ---

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return make<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::initWithDuration(float duration, const Vec2& delta, float height, int jumps) {
    MoveBy::initWithDuration(duration, delta);
    height_ = height;
    // A negative count becomes 0, which keeps hopHeight() at 0 and leaves a straight move.
    jumps_ = std::max(0, jumps);
    return true;
}

JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }

// MoveBy::update() calls this virtual in both of its modes, so the hop needs no update() of its
// own. The hop is part of previous_ too, so it is not mistaken for outside movement.
Vec2 JumpBy::positionAt(float t) const { return MoveBy::positionAt(t) + Vec2(0.0f, hopHeight(t)); }

float JumpBy::hopHeight(float t) const {
    // Lands the node exactly at the end; progress beyond 1 would otherwise begin another hop.
    if (t >= 1.0f) return 0.0f;
    const float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // A parabola that is 0 at both ends of a hop and height_ in its middle. With 2 jumps, t =
    // 0.125 gives frac 0.25 and 0.75 of the height, and t = 0.25 gives the full height.
    return height_ * 4.0f * frac * (1.0f - frac);
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return make<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::initWithDuration(float duration, const Vec2& position, float height, int jumps) {
    JumpBy::initWithDuration(duration, Vec2::ZERO, height, jumps);
    moveTo(position);
    return true;
}

JumpTo* JumpTo::clone() const { return create(duration_, *end_, height_, jumps_); }

// --- ScaleTo / ScaleBy ---

ScaleTo* ScaleTo::create(float duration, float scale) { return make<ScaleTo>(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) { return make<ScaleTo>(duration, scaleX, scaleY); }

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    ActionInterval::initWithDuration(duration);
    endX_ = scaleX;
    endY_ = scaleY;
    return true;
}

ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(startX_ + deltaX_ * t, startY_ + deltaY_ * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) { return make<ScaleBy>(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) { return make<ScaleBy>(duration, scaleX, scaleY); }

// For this class endX_ and endY_ hold factors, not final scales.
ScaleBy* ScaleBy::clone() const { return create(duration_, endX_, endY_); }

void ScaleBy::startWithTarget(Node* target) {
    // The base call must come first because it samples startX_ and startY_; the deltas it computes
    // treat the factors as final scales and are replaced below. A start of 2 with factor 1.5 gives
    // a delta of 1, ending at 3, and ScaleTo::update() works unchanged.
    ScaleTo::startWithTarget(target);
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

// --- RotateTo / RotateBy ---

RotateTo* RotateTo::create(float duration, float degrees) { return make<RotateTo>(duration, degrees); }

bool RotateTo::initWithDuration(float duration, float degrees) {
    ActionInterval::initWithDuration(duration);
    end_ = degrees;
    return true;
}

RotateTo* RotateTo::clone() const { return create(duration_, end_); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Drops whole turns, so a node at 725 degrees continues from 5, which looks the same.
    start_ = std::fmod(target->getRotation(), 360.0f);
    delta_ = std::fmod(end_ - start_, 360.0f);
    // Brings the delta into -180 to 180. From 350 to 10 the raw delta is -340, which becomes 20,
    // so the node finishes at 370 and not at 10. An exact half turn keeps its sign.
    if (delta_ > 180.0f) delta_ -= 360.0f;
    if (delta_ < -180.0f) delta_ += 360.0f;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::create(float duration, float deltaDegrees) { return make<RotateBy>(duration, deltaDegrees); }

bool RotateBy::initWithDuration(float duration, float deltaDegrees) {
    ActionInterval::initWithDuration(duration);
    delta_ = deltaDegrees;
    return true;
}

RotateBy* RotateBy::clone() const { return create(duration_, delta_); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Whole turns are kept here, so a delta of 720 spins twice. Rotation set by others during the
    // run is overwritten, unlike position in MoveBy.
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

// --- FadeTo / FadeIn / FadeOut ---

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return make<FadeTo>(duration, opacity); }

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    ActionInterval::initWithDuration(duration);
    to_ = opacity;
    return true;
}

FadeTo* FadeTo::clone() const { return create(duration_, to_); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpByte(from_, to_, t));
}

// Fades from the opacity the node has at the start, not from 0, so a fully opaque node shows no
// change. The explicit uint8_t stops make() from deducing int.
FadeIn* FadeIn::create(float duration) { return make<FadeIn>(duration, uint8_t{255}); }

FadeIn* FadeIn::clone() const { return create(duration_); }

FadeOut* FadeOut::create(float duration) { return make<FadeOut>(duration, uint8_t{0}); }

FadeOut* FadeOut::clone() const { return create(duration_); }

// --- TintTo ---

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return make<TintTo>(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) { return make<TintTo>(duration, color); }

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    ActionInterval::initWithDuration(duration);
    to_ = color;
    return true;
}

TintTo* TintTo::clone() const { return create(duration_, to_); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor(Color3B(lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)));
}

// --- DelayTime ---

DelayTime* DelayTime::create(float duration) { return make<DelayTime>(duration); }

// DelayTime overrides neither startWithTarget() nor update(), so it adds no property change of its
// own to the time it takes.
DelayTime* DelayTime::clone() const { return create(duration_); }

}  // namespace engine
