/*
 * Checks which part of a bar's picture is visible for given percentages, midpoints and change
 * rates. The visible rectangle is read back from the timer, so nothing has to be drawn.
 */
#include <gtest/gtest.h>

#include "engine/ui/ProgressTimer.h"
#include "engine/ui/UiTestSupport.h"

namespace engine::uitest {
namespace {

class ProgressTimerTest : public UiTest {};

TEST_F(ProgressTimerTest, TheExpBarFillsFromTheLeft) {
    // As the status header builds it: rate (1, 0), midpoint (0, 1), anchor (0, 0.5).
    ProgressTimer* bar = ProgressTimer::create(Sprite::createWithSpriteFrame(frame("exp_bar.png", 200, 20)));
    ASSERT_NE(bar, nullptr);
    bar->setType(ProgressTimer::Type::BAR);
    // A rate of 1 lets that axis shrink with the percentage and 0 keeps it at full size, so here
    // the height stays 20 throughout.
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setMidpoint(Vec2(0, 1));
    bar->setAnchorPoint(Vec2(0, 0.5f));
    EXPECT_EQ(bar->getContentSize(), Size(200, 20));

    struct Case {
        float set, read;
        Rect shown;
    };
    // The width is 200 times the percentage: 99.9 gives 199.8. Values outside 0 to 100 are clamped
    // when set, so -5 reads back as 0 and 150 as 100.
    const Case cases[] = {
        {100.0f, 100.0f, Rect(0, 0, 200, 20)}, {99.9f, 99.9f, Rect(0, 0, 199.8f, 20)},
        {25.0f, 25.0f, Rect(0, 0, 50, 20)},    {0.0f, 0.0f, Rect(0, 0, 0, 20)},
        {-5.0f, 0.0f, Rect(0, 0, 0, 20)},      {150.0f, 100.0f, Rect(0, 0, 200, 20)},
    };
    for (const Case& c : cases) {
        bar->setPercentage(c.set);
        EXPECT_FLOAT_EQ(bar->getPercentage(), c.read);
        const Rect r = bar->getBarVisibleRect();
        EXPECT_NEAR(r.origin.x, c.shown.origin.x, 1e-3f) << c.set;
        EXPECT_NEAR(r.size.width, c.shown.size.width, 1e-3f) << c.set;
        EXPECT_NEAR(r.size.height, c.shown.size.height, 1e-3f) << c.set;
    }
}

TEST_F(ProgressTimerTest, OtherMidpointsGrowFromThere) {
    ProgressTimer* bar = ProgressTimer::create(Sprite::createWithSpriteFrame(frame("bar", 100, 100)));
    bar->setType(ProgressTimer::Type::BAR);
    bar->setPercentage(50.0f);
    bar->setMidpoint(Vec2(1, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    // Half of 100 is hidden, and a midpoint x of 1 puts all of the hidden part on the left, so the
    // rectangle starts at 50.
    EXPECT_EQ(bar->getBarVisibleRect(), Rect(50, 0, 50, 100)) << "from the right";
    bar->setMidpoint(Vec2(0.5f, 0.5f));
    bar->setBarChangeRate(Vec2(1, 1));
    // Both axes shrink to 50, and the midpoint splits the remaining 50 evenly, 25 on each side.
    EXPECT_EQ(bar->getBarVisibleRect(), Rect(25, 25, 50, 50)) << "from the centre outwards";
}

TEST_F(ProgressTimerTest, NeedsASprite) {
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
    EXPECT_TRUE(Log::capturedContains("no sprite given"));
}

}  // namespace
}  // namespace engine::uitest
