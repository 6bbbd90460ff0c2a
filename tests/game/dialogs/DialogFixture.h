#pragma once
// Ground for the dialog tests: a clean engine with a running scene holding a stand-in main
// screen (tag 1) with its dialog container (tag 88, z 10001) and the main screen's fixed
// touch listener (priority -127, claiming without swallowing); a store in a temporary
// folder; the sample content; scripted random draws; captured log lines and every post; a
// fresh process state.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/scene/Types.h"
#include "support/TempDir.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace dialogtest {

class DialogFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kMainScreenPriority = -127;

    void SetUp() override;
    void TearDown() override;

    // Runs the scene with the stand-in main screen; after it `scene`, `mainGame` and
    // `container` are set and the scene has entered.
    void startMainScreen();
    // A running scene without a main screen.
    void startBareScene();

    // Whole frames of 1/60 s.
    void frames(int n);
    // As many frames as `seconds` rounds to.
    void advance(double seconds);

    // One touch (id 0) at `point`, dispatched at once.
    void touchBegan(const engine::Vec2& point);
    void touchEnded(const engine::Vec2& point);
    void tap(const engine::Vec2& point) {
        touchBegan(point);
        touchEnded(point);
    }
    // A tap on the centre of the node (a null node fails the test).
    void tapOn(engine::Node* node);
    static engine::Vec2 center();

    // Every interstitial placement of the advertising configuration gets this percentage
    // (on nend, so that a shown interstitial is one recorded host call).
    static void setInterstitialPercentage(int percent);
    static int interstitialsShown();
    static void scriptDraws(std::deque<uint32_t> draws);

    std::vector<std::string> postNames() const { return posts; }
    void clearPosts() { posts.clear(); }
    static bool logged(const std::string& fragment);

    engine::Scene* scene = nullptr;
    engine::Node* mainGame = nullptr;
    engine::Node* container = nullptr;
    // Touch phases the main screen's fixed listener saw, as "began" / "ended".
    std::vector<std::string> mainScreenTouches;
    std::vector<std::string> posts;

private:
    testsupport::StoreSandbox store_;
};

}  // namespace dialogtest
