#pragma once
// The walking characters of the main screen (the main character and the prey): every 0.3
// seconds the sprite draws itself in front of everything higher on the field and shrinks with
// its height, and it picks random walk targets inside the field.
#include <string>
#include <vector>

#include "engine/render/SpriteFrame.h"  // derived sprites destroy the frame and texture handles
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Types.h"

namespace engine {
class FiniteTimeAction;
}

class CharacterSprite : public engine::Sprite {
public:
    static constexpr float kDepthUpdateInterval = 0.3f;
    static constexpr int kDepthBase = 2500;
    // One walk leg: 3 seconds to a random point, stepping between two frames every 0.3 seconds.
    static constexpr float kWalkDuration = 3.0f;
    static constexpr float kWalkFrameDelay = 0.3f;
    static constexpr unsigned kWalkLoops = 5;

    ~CharacterSprite() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    // The depth update, scheduled every 0.3 seconds: z-order 2500 - y, then the scale.
    void update(float dt) override;

    // A random point on the field; the sprite is mirrored when the point lies to its right
    // (the pictures face left).
    virtual engine::Vec2 getWalkRandomPoint(const engine::Vec2& current);
    // 1.05 at the base line just above the bottom of the field, smaller higher up.
    virtual void setCharaScale();

protected:
    // The frames found in the frame cache shown `loops` times at `delay` seconds a frame;
    // missing frames are skipped, and with none found the same time passes as a wait.
    static engine::FiniteTimeAction* animateFrames(const std::vector<std::string>& names, float delay, unsigned loops);
    // The two frames stepping while the sprite moves to a random walk point.
    engine::FiniteTimeAction* createWalkLeg(const std::string& firstFrame, const std::string& secondFrame);
};
