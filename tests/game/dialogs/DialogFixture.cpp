/*
 * Builds the world the dialog tests run in and takes it down again. SetUp() installs the content
 * root, the post hook and the log capture; a test then starts a scene, moves time on in whole
 * frames and sends touches straight to the director. What happens is gathered in `posts` and
 * `mainScreenTouches` by lambdas that capture the fixture, so they may only run while it exists.
 */
#include "game/dialogs/DialogFixture.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "Tallix/Tallix.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Seams.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "host/calls/HostCallLog.h"
#include "support/NodeSearch.h"
#include "support/ProcessReset.h"

namespace dialogtest {

void DialogFixture::SetUp() {
    engine::FileUtils::setContentRoot(RG_TEST_CONTENT);
    engine::NotificationCenter::getInstance()->setPostHook(
        [this](const std::string& name, engine::Ref*) { posts.push_back(name); });
    engine::Log::startCapture();
}

void DialogFixture::TearDown() {
    // These pointers own nothing, so they are cleared before the reset takes the nodes away.
    scene = nullptr;
    mainGame = nullptr;
    container = nullptr;
    testsupport::resetProcess();
}

void DialogFixture::startBareScene() {
    scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    frames(1);
}

void DialogFixture::startMainScreen() {
    startBareScene();
    mainGame = engine::Layer::create();
    container = engine::Node::create();
    mainGame->addChild(container, 10001, 88);
    scene->addChild(mainGame, 0, 1);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        mainScreenTouches.push_back("began");
        // Claiming the touch is what gets this listener the end phase as well.
        return true;
    };
    listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { mainScreenTouches.push_back("ended"); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener,
                                                                                             kMainScreenPriority);
}

void DialogFixture::frames(int n) { engine::Director::getInstance()->stepFrames(n, kFrame); }

void DialogFixture::advance(double seconds) {
    // Rounding matters because 1/60 is not exact as a float: 0.25 / kFrame comes out just below
    // 15, and plain truncation would run 14 frames.
    frames(static_cast<int>(std::lround(seconds / static_cast<double>(kFrame))));
}

void DialogFixture::touchBegan(const engine::Vec2& point) {
    engine::Director::getInstance()->dispatchTouchNow(engine::TouchPhase::BEGAN, 0, point);
}

void DialogFixture::touchEnded(const engine::Vec2& point) {
    engine::Director::getInstance()->dispatchTouchNow(engine::TouchPhase::ENDED, 0, point);
}

void DialogFixture::tapOn(engine::Node* node) {
    // A failed assertion leaves only this function. The null node is never dereferenced, but the
    // calling test carries on after it.
    ASSERT_NE(node, nullptr) << "nothing to tap";
    tap(testsupport::worldCentre(*node));
}

engine::Vec2 DialogFixture::center() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    return engine::Vec2(window.width / 2.0f, window.height / 2.0f);
}

void DialogFixture::setInterstitialPercentage(int percent) {
    nlohmann::json placements = nlohmann::json::array();
    // Fills indices 0 to 8, nine placements in all. The frequency is written as text, so 100
    // becomes "100".
    for (int i = 0; i <= 8; ++i) placements.push_back({{"ad_network_id", "5"}, {"frequency", std::to_string(percent)}});
    Tallix::setJsonData({{"3", placements}});
}

int DialogFixture::interstitialsShown() {
    int shown = 0;
    // The comparison adds 1 or 0, so other calls recorded for the same network do not count.
    for (const auto& call : host::HostCallLog::callsOf("nend")) shown += call.method == "showInterstitial";
    return shown;
}

void DialogFixture::scriptDraws(std::deque<uint32_t> draws) { engine::Random::script(std::move(draws)); }

bool DialogFixture::logged(const std::string& fragment) { return engine::Log::capturedContains(fragment); }

}  // namespace dialogtest
