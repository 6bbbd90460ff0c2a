/*
 * Keeps a walking sprite's draw order and size in step with its height on the field, and builds
 * the actions that walk it about. Entering the stage starts a repeating update that reads the
 * current y for both, so a move made by a running action shows in them at the next tick. A walk
 * leg joins a frame animation with a move to a random point, and picking that point also turns the
 * sprite.
 */
#include "CharacterSprite.h"

#include <algorithm>
#include <cstdint>

#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Seams.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"

namespace {

// A range the random draw is reduced by; a sprite too large for the window would leave none,
// so every range keeps at least one value.
uint32_t atLeastOne(int range) { return static_cast<uint32_t>(std::max(range, 1)); }

}  // namespace

CharacterSprite::~CharacterSprite() = default;

bool CharacterSprite::init() { return engine::Sprite::init(); }

void CharacterSprite::onEnter() {
    engine::Sprite::onEnter();
    schedule(&CharacterSprite::update, kDepthUpdateInterval);
}

void CharacterSprite::onExit() { engine::Sprite::onExit(); }

void CharacterSprite::update(float /*dt*/) {
    setLocalZOrder(kDepthBase - static_cast<int>(getPositionY()));
    setCharaScale();
}

void CharacterSprite::setCharaScale() {
    const int height = static_cast<int>(getContentSize().height);
    const int baseLine = static_cast<int>(height * 0.9 + 230);
    const float windowHeight = engine::Director::getInstance()->getWinSize().height;
    // With a content height of 100 the base line is 320; in a window 1000 high, y = 320 gives 1.05
    // and y = 820 gives 0.55.
    setScale(1.05f - (getPositionY() - static_cast<float>(baseLine)) / windowHeight);
}

engine::Vec2 CharacterSprite::getWalkRandomPoint(const engine::Vec2& current) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const int w = static_cast<int>(getContentSize().width);
    const int h = static_cast<int>(getContentSize().height);

    const int rangeX = static_cast<int>((static_cast<int>(window.width) - 120) - w * 0.9);
    const int topMargin = static_cast<int>(h * 0.9 + 70);
    const int bottomMargin = static_cast<int>(h * 0.9 + 100);
    // With a height of 100 in a window 1000 high the margins are 160 and 190, which leaves 650
    // values, so y runs from 190 to 839.
    const int rangeY = static_cast<int>(window.height) - topMargin - bottomMargin;

    const uint32_t r1 = engine::Random::draw32();
    const int x = static_cast<int>((r1 % atLeastOne(rangeX)) + 20 + w * 0.9);
    const uint32_t r2 = engine::Random::draw32();
    const int y = static_cast<int>(r2 % atLeastOne(rangeY)) + bottomMargin;

    setFlippedX(static_cast<float>(x) > current.x);
    return engine::Vec2(static_cast<float>(x), static_cast<float>(y));
}

engine::FiniteTimeAction* CharacterSprite::animateFrames(const std::vector<std::string>& names, float delay,
                                                         unsigned loops) {
    std::vector<engine::SpriteFrame*> frames;
    for (const std::string& name : names) {
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->findSpriteFrame(name)) {
            frames.push_back(frame);
        }
    }
    // Two missing names with 5 loops at 0.3 seconds wait 3 seconds, as long as the full animation
    // would have run.
    if (frames.empty()) return engine::DelayTime::create(delay * static_cast<float>(names.size() * loops));
    return engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, delay, loops));
}

// Target and facing are settled here from the present position, not when the action starts, so
// create a leg only when the sprite is about to walk it.
engine::FiniteTimeAction* CharacterSprite::createWalkLeg(const std::string& firstFrame,
                                                         const std::string& secondFrame) {
    engine::FiniteTimeAction* steps = animateFrames({firstFrame, secondFrame}, kWalkFrameDelay, kWalkLoops);
    engine::FiniteTimeAction* move = engine::MoveTo::create(kWalkDuration, getWalkRandomPoint(getPosition()));
    return engine::Spawn::create(steps, move);
}
