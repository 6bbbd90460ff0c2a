/*
 * Checks how a character picks its walk target, which way it faces, and how depth and scale follow
 * its height, using sprites whose size is set directly instead of coming from a picture. Draws are
 * scripted before the call that uses them, so each target is an exact number.
 */
#include <gtest/gtest.h>

#include <new>

#include "CharacterSprite.h"
#include "engine/scene/Scene.h"
#include "game/mainscreen/MainScreenFixture.h"

namespace mainscreentest {
namespace {

class TestCharacter : public CharacterSprite {
public:
    static TestCharacter* create(float width, float height) {
        auto* sprite = engine::createAutoreleased<TestCharacter>();
        if (!sprite) throw std::bad_alloc();
        sprite->setContentSize(engine::Size(width, height));
        return sprite;
    }
};

using CharacterSpriteTest = MainScreenFixture;

struct WalkCase {
    float width, height;
    uint32_t r1, r2;
    float expectX, expectY;
};

// The lowest target is 20 + 0.9 * width and 100 + 0.9 * height, and each draw is added after
// reduction to its range. For 140 x 160 the draw 1000 leaves 212 and 322, giving the point (358,
// 566).
TEST_F(CharacterSpriteTest, WalkTargetFollowsTheFieldFormula) {
    // 200 x 200 on 640 x 1136: x in 200..539, y in 280..885.
    const WalkCase cases[] = {
        {200, 200, 0, 0, 200, 280},
        {200, 200, 339, 605, 539, 885},
        {200, 200, 340, 606, 200, 280},  // the remainders wrap
        {140, 160, 1000, 1000, 146 + (1000 % 394), 244 + (1000 % 678)},
        // Too large for the window: each range keeps one value instead of dividing by zero.
        {700, 700, 12345, 67890, 650, 730},
    };
    for (const WalkCase& c : cases) {
        TestCharacter* sprite = TestCharacter::create(c.width, c.height);
        scriptDraws({c.r1, c.r2});
        const engine::Vec2 target = sprite->getWalkRandomPoint(engine::Vec2(320, 500));
        EXPECT_FLOAT_EQ(target.x, c.expectX) << c.width << " draw " << c.r1;
        EXPECT_FLOAT_EQ(target.y, c.expectY) << c.height << " draw " << c.r2;
    }
}

// The comparison is strict: a target at 500 mirrors a sprite standing at 499.5 but not one already
// at 500.
TEST_F(CharacterSpriteTest, MirroredOnlyTowardATargetOnTheRight) {
    TestCharacter* sprite = TestCharacter::create(200, 200);
    scriptDraws({300, 0});  // x = 500
    sprite->getWalkRandomPoint(engine::Vec2(499.5f, 0));
    EXPECT_TRUE(sprite->isFlippedX());
    scriptDraws({300, 0});
    sprite->getWalkRandomPoint(engine::Vec2(500, 0));
    EXPECT_FALSE(sprite->isFlippedX());
}

TEST_F(CharacterSpriteTest, DepthAndScaleFollowTheHeightEveryThirdOfASecond) {
    startScene();
    TestCharacter* sprite = TestCharacter::create(100, 101);  // base line int(101 * 0.9 + 230) = 320
    sprite->setPosition(100, 320.7f);
    scene->addChild(sprite);
    EXPECT_EQ(sprite->getLocalZOrder(), 0);
    advance(0.25);
    EXPECT_EQ(sprite->getLocalZOrder(), 0);
    advance(0.1);
    EXPECT_EQ(sprite->getLocalZOrder(), 2500 - 320);
    // Depth uses the height cut to a whole number, 320, while scale keeps the 0.7 above the base
    // line. One window height above it, the scale falls from 1.05 to 0.05.
    EXPECT_FLOAT_EQ(sprite->getScale(), 1.05f - 0.7f / 1136.0f);

    sprite->setPosition(100, 320 + 1136);
    advance(0.3);
    EXPECT_EQ(sprite->getLocalZOrder(), 2500 - 1456);
    EXPECT_NEAR(sprite->getScale(), 0.05f, 1e-6);
}

}  // namespace
}  // namespace mainscreentest
