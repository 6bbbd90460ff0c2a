/*
 * Checks the opening actions of a dialog: the plain fade-in, the fade-in that may show an
 * interstitial, and the own fade-in with an optional callback. Tests run an action on a frame node
 * in the scene and step the engine frame by frame, while an observer notes the frame on which the
 * open notice arrives and how many interstitials had been shown by then. Random draws are scripted
 * in the order percent, steps, fraction, so the choice and the length of the pause are known in
 * advance.
 */
#include <gmock/gmock.h>

#include <optional>

#include "Common/ModalLayer.h"
#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/base/Seams.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "game/dialogs/DialogFixture.h"
#include "host/calls/HostCallLog.h"

namespace dialogtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs openings on a frame node on the stage and notes when the open notice comes.
class OpeningTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        startMainScreen();
        frame = engine::Node::create();
        scene->addChild(frame);
        engine::NotificationCenter::getInstance()->addObserver(frame, ModalLayer::kDialogOpenNotice,
                                                               [this](engine::Ref*) {
                                                                   noticeFrame = elapsedFrames;
                                                                   interstitialsAtNotice = interstitialsShown();
                                                               });
    }

    void run(engine::FiniteTimeAction* opening) { layer()->runOpening(frame, opening); }
    ModalLayer* layer() {
        if (!layer_) layer_ = ModalLayer::create();
        return layer_.get();
    }
    // Steps frame by frame so the notice's frame is known.
    void stepFrames(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the frame runs, so a notice posted during the very first frame is
            // recorded as frame 1, not 0.
            ++elapsedFrames;
            frames(1);
        }
    }

    engine::Node* frame = nullptr;
    int elapsedFrames = 0;
    std::optional<int> noticeFrame;
    int interstitialsAtNotice = -1;

private:
    engine::RefPtr<ModalLayer> layer_;
};

// Draw values: the percent draw gives r = value % 100 + 1; the step draw gives k = 2 + (value & 1);
// the fraction draw gives u = (value & 0x7fffff) / 2^23.
constexpr uint32_t kStepsThree = 1;
constexpr uint32_t kHalf = 0x400000;  // u = 0.5: pause 0.05 + 0.3 = 0.35 s

TEST_F(OpeningTest, TheInterstitialFollowsThePercentDraw) {
    struct Case {
        int percent;
        int r;
        bool shown;
    };
    // The comparison is inclusive: at 30 percent, r = 30 shows and r = 31 does not. Since r starts
    // at 1, 0 percent never shows, and r = 100 still shows at 100 percent.
    const Case cases[] = {{0, 1, false}, {100, 100, true}, {30, 30, true}, {30, 31, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "percentage " << c.percent << ", r " << c.r);
        setInterstitialPercentage(c.percent);
        engine::Random::reset();
        // r is value % 100 + 1, so r - 1 is scripted: 30 gives 31. The other two values give k = 3
        // and u = 0.5, hence the 0.35 s logged below.
        scriptDraws({static_cast<uint32_t>(c.r - 1), kStepsThree, kHalf});
        engine::Log::clearCaptured();
        engine::FiniteTimeAction* opening = layer()->createFadeInShowAdAction("inters_item");
        EXPECT_EQ(engine::Random::drawCount(), 3u);  // all three draws on every path
        EXPECT_TRUE(logged("乱数:" + std::to_string(c.r) + ", 確率" + std::to_string(c.percent) + "％"));
        EXPECT_TRUE(logged("全画面表示時間:0.350000"));

        host::HostCallLog::clear();
        elapsedFrames = 0;
        noticeFrame.reset();
        run(opening);
        stepFrames(60);
        EXPECT_EQ(interstitialsShown(), c.shown ? 1 : 0);
        ASSERT_TRUE(noticeFrame.has_value());
        // 0.2 s of spawn, then (with the interstitial) the 0.35 s pause.
        const int expected = c.shown ? 33 : 12;
        // At 60 frames a second 0.2 s is 12 frames and 0.2 + 0.35 = 0.55 s is 33; one frame of
        // slack absorbs rounding in the summed frame times.
        EXPECT_NEAR(*noticeFrame, expected, 1);
        if (c.shown) {
            EXPECT_EQ(interstitialsAtNotice, 1);  // shown before the notice
        }
        EXPECT_EQ(frame->getScale(), 1.0f);
        EXPECT_EQ(frame->getOpacity(), 255);
    }
}

TEST_F(OpeningTest, ThePauseSpansTwoTenthsToJustUnderFourTenths) {
    setInterstitialPercentage(100);
    struct Case {
        uint32_t steps;
        uint32_t fraction;
        const char* pause;
    };
    // The pause is 0.1 × u + 0.1 × k, with k = 2 for steps 0 and k = 3 for steps 1. Fraction 0
    // with k = 2 gives 0.2 s; the largest fraction adds almost 0.1 s, up to 0.3 or 0.4.
    const Case cases[] = {{0, 0, "0.200000"}, {1, 0x7fffff, "0.400000"}, {0, 0x7fffff, "0.300000"}};
    for (const Case& c : cases) {
        engine::Log::clearCaptured();
        scriptDraws({0, c.steps, c.fraction});
        layer()->createFadeInShowAdAction("inters_item");
        // Printed with six decimals: 0.1 × (1 − 2^-23) + 0.3 rounds to 0.4 in single precision.
        EXPECT_TRUE(logged(std::string("全画面表示時間:") + c.pause)) << c.pause;
    }
}

TEST_F(OpeningTest, TheStandardOpeningPostsAfterTheFadeInAndDrawsNothing) {
    run(layer()->createFadeInAction());
    EXPECT_EQ(frame->getScale(), 0.9f);
    EXPECT_EQ(frame->getOpacity(), 0);
    EXPECT_TRUE(frame->isCascadeOpacityEnabled());
    stepFrames(30);
    ASSERT_TRUE(noticeFrame.has_value());
    EXPECT_NEAR(*noticeFrame, 12, 1);
    EXPECT_EQ(engine::Random::drawCount(), 0u);
    EXPECT_EQ(interstitialsShown(), 0);
}

TEST_F(OpeningTest, AnOwnOpeningPostsNoNotice) {
    bool then = false;
    run(ModalLayer::createOwnFadeInAction([&] { then = true; }));
    // The fade-in lasts 12 frames, so the callback is still due after 11 and has run after 13.
    stepFrames(11);
    EXPECT_FALSE(then);
    stepFrames(2);
    EXPECT_TRUE(then);
    run(ModalLayer::createOwnFadeInAction());
    stepFrames(30);
    EXPECT_FALSE(noticeFrame.has_value());
    EXPECT_THAT(postNames(), IsEmpty());
}

TEST_F(OpeningTest, RemovingTheFrameCancelsTheOpening) {
    setInterstitialPercentage(100);
    scriptDraws({0, kStepsThree, kHalf});
    run(layer()->createFadeInShowAdAction("inters_item"));
    // Frame 20 lies between the end of the fade at 12 and the end of the pause at 33, so the
    // removal hits an opening that has only its interstitial and notice left to do.
    stepFrames(20);
    frame->removeFromParentAndCleanup(true);
    stepFrames(60);
    EXPECT_FALSE(noticeFrame.has_value());
    EXPECT_EQ(interstitialsShown(), 0);
}

}  // namespace
}  // namespace dialogtest
