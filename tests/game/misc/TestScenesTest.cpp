/*
 * Runs the test scene under the director with a recording audio backend, then finds its layer by
 * tag 1 and checks the menu, drag and back handling on it. Menu items are tapped through the
 * fixture, while drags and the back handler are called on the layer directly. The last test leaves
 * the scene aside and checks how a layout node passes its callbacks on to a target.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "GameDialog/Story/StoryDialog.h"
#include "GameTest/TestScene.h"
#include "GameTest/TestScene001.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "game/dialogs/DialogFixture.h"
#include "support/Required.h"

namespace dialogtest {
namespace {

class TestScenesTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        audio = engine::RecordingAudioBackend::install();
    }
    ::Test::TestScene* runTestScene() {
        engine::Scene* testScene = ::Test::TestScene::createScene();
        engine::Director::getInstance()->runWithScene(testScene);
        frames(2);
        // Gives null when tag 1 is absent or is another type, so callers assert the result before
        // they use it.
        return dynamic_cast<::Test::TestScene*>(testScene->getChildByTag(1));
    }
    static engine::Touch* touchAt(float x, float y) {
        // The touch is autoreleased, so use it within the current call and do not store it.
        return engine::createAutoreleased<engine::Touch>(0, engine::Vec2(x, y));
    }
    engine::RecordingAudioBackend* audio = nullptr;
};

TEST_F(TestScenesTest, TheSceneStandsUnderTag1WithItsDialogContainerAndMusic) {
    ::Test::TestScene* layer = runTestScene();
    ASSERT_NE(layer, nullptr);
    engine::Node* dialogs = layer->getChildByTag(88);
    ASSERT_NE(dialogs, nullptr);
    EXPECT_EQ(dialogs->getLocalZOrder(), 10001);
    EXPECT_EQ(audio->musicPath(), "Sounds/game.mp3");
    EXPECT_TRUE(audio->musicLoops());
    EXPECT_TRUE(engine::Log::capturedContains("TestScene::onEnterTransitionDidFinish"));
}

TEST_F(TestScenesTest, OnlyTheStoryItemOpensADialogTheStoryList) {
    const std::pair<int, bool> cases[] = {{10, true}, {20, false}, {1, false}};
    for (const auto& [tag, opens] : cases) {
        SCOPED_TRACE(tag);
        ::Test::TestScene* layer = runTestScene();
        ASSERT_NE(layer, nullptr);
        engine::Node* item = nullptr;
        for (engine::Node* child : layer->getChildren()) {
            // The layer can hold several menus, so each one is searched for the tag.
            if (dynamic_cast<engine::Menu*>(child) && child->getChildByTag(tag)) item = child->getChildByTag(tag);
        }
        tapOn(item);
        EXPECT_TRUE(engine::Log::capturedContains("__MenuCallback tag[" + std::to_string(tag) + "]"));
        engine::Node* dialogs = layer->getChildByTag(88);
        ASSERT_NE(dialogs, nullptr);
        // The count is tested first, so front() is not called on an empty container.
        const bool storyShown =
            dialogs->getChildrenCount() == 1 && dynamic_cast<StoryDialog*>(dialogs->getChildren().front());
        EXPECT_EQ(storyShown, opens);
        EXPECT_EQ(dialogs->getChildrenCount(), opens ? 1u : 0u);
        // Each pass runs a scene of its own, so the director is reset before the next one starts.
        engine::Director::reset();
    }
}

TEST_F(TestScenesTest, DraggingMovesTheBackdropByMoreThanTenPointsWithinItsRange) {
    ::Test::TestScene* layer = runTestScene();
    ASSERT_NE(layer, nullptr);
    const float width = layer->getBackdrop()->getContentSize().width;
    struct Step {
        float x;
        float backdropX;
        bool dragging;
    };
    // Began at x 600; each move is measured from the x of the move before.
    const Step steps[] = {
        {605, 0, false},           // within 7 points: nothing
        {590, 0, true},            // 10 to the left: a drag, but not more than 10
        {560, -30, true},          // 30 left
        {580, -10, true},          // 20 right
        {-2000, -width / 2, true}  // clamped
    };
    ASSERT_TRUE(layer->onTouchBegan(touchAt(600, 100), nullptr));
    // A move within 7 points leaves the reference x where it was. After 605 the reference is still
    // 600, so 590 is 10 away and starts a drag without moving the backdrop; from 605 it would be
    // 15 away and move it. The drag to 590 does become the reference, so 560 gives -30.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.x);
        layer->onTouchMoved(touchAt(step.x, 100), nullptr);
        EXPECT_FLOAT_EQ(layer->getBackdrop()->getPositionX(), step.backdropX);
        EXPECT_EQ(layer->isDragging(), step.dragging);
    }
    layer->onTouchEnded(touchAt(0, 100), nullptr);
    EXPECT_FALSE(layer->isDragging());
}

TEST_F(TestScenesTest, BackHandlerNamesTheEventOnlyWhenNotDragging) {
    ::Test::TestScene* layer = runTestScene();
    ASSERT_NE(layer, nullptr);
    // Without a sender the logged tag is -1. The scene is fresh and nothing has been dragged, so
    // the handler goes on to name the event, whose value is 32.
    layer->__callBackBack(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
    EXPECT_TRUE(engine::Log::capturedContains("not move"));
    EXPECT_TRUE(engine::Log::capturedContains("__callBackBack tag[-1] controlEvent[32] "));
    EXPECT_TRUE(engine::Log::capturedContains("TOUCH_UP_INSIDE"));
}

class HandlerTarget : public engine::Ref {
public:
    bool init() { return true; }
    void onMenu(engine::Ref*) { ++menus; }
    void onInteger(int value) { last = value; }
    int menus = 0;
    int last = 0;
};

TEST_F(TestScenesTest, LayoutNodeForwardsToSetHandlersAndLogsUnsetOnes) {
    auto* node = testsupport::required(engine::createAutoreleased<::Test::TestScene001>(), "the layout node");
    // A menu name resolves to the node's own method, while a control name resolves to nothing.
    EXPECT_EQ(node->onResolveMenuSelector(node, "menuSelector"),
              engine::MenuMethod(node, &::Test::TestScene001::__menuCallback));
    EXPECT_EQ(node->onResolveControlSelector(node, "anything"), nullptr);
    // These calls come before the handlers are set, as they must end in a log line. Once a handler
    // is in place the same menu call goes to the target instead.
    node->__menuCallback(nullptr);
    node->__boolCallBack(true);
    EXPECT_TRUE(engine::Log::capturedContains("__menuCallback:: non _handler"));
    EXPECT_TRUE(engine::Log::capturedContains("__boolCallBack:: non _handler"));

    // The RefPtr holds the target to the end of the test, so its counters can still be read after
    // the calls.
    engine::RefPtr<HandlerTarget> target(engine::createAutoreleased<HandlerTarget>());
    node->setCallBackMenu(target.get(), &HandlerTarget::onMenu);
    node->setCallBackInteger(target.get(), &HandlerTarget::onInteger);
    node->__menuCallback(nullptr);
    node->__integerCallback(7);
    // One, not two: the menu call made before the handler was set is not replayed.
    EXPECT_EQ(target->menus, 1);
    EXPECT_EQ(target->last, 7);
}

}  // namespace
}  // namespace dialogtest
