// The tutorial run by the speech balloon on a first play: its steps, what each step does
// on the main screen, and the arrows that point at the buttons.
#include <string>
#include <vector>

#include "Common/SimFunc.h"
#include "EnemyCharacter.h"
#include "GameItems/HelpArrow.h"
#include "GameItems/MenuButtonLayer.h"
#include "GameItems/MenuLayer.h"
#include "GameItems/SubMessage.h"
#include "MainGame.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "game/mainscreen/MainGameFixture.h"

namespace balloontest {
namespace {

// Drives the tutorial from outside, through posted notifications, and reads the outcome from the
// balloon's step and text, the prey and the arrows on the screen. The tests that post events start
// by entering the main screen, since the helpers use `screen` without a null check.
class TutorialTest : public mainscreentest::MainGameFixture {
protected:
    // The event number travels as the node's tag. The name stays "tutorial_1" for each event, yet
    // the balloon goes on to later messages, so a test varies the tag alone.
    static void postEvent(int event) {
        engine::Node* node = engine::Node::create();
        node->setName("tutorial_1");
        node->setTag(event);
        engine::NotificationCenter::getInstance()->postNotification("sim_tutorial", node);
    }

    // Looks at direct children of the screen, so an arrow hung on a prey is not counted. The
    // pointers are a snapshot: ask again after time has advanced, because arrows leave the screen
    // by themselves.
    std::vector<common::HelpArrow*> arrows() const {
        std::vector<common::HelpArrow*> found;
        for (engine::Node* child : screen->getChildren()) {
            if (auto* arrow = dynamic_cast<common::HelpArrow*>(child)) found.push_back(arrow);
        }
        return found;
    }

    // The sample text of a tutorial message of the first form.
    static std::string sampleText(const std::string& key) {
        // A missing list or key gives an empty string instead of a failure, so a caller has to
        // make sure that the key exists before a comparison means much.
        const engine::ValueMap lists = engine::FileUtils::getValueMapFromFile("text/SubMessage.plist");
        const auto list = lists.find("1_0");
        if (list == lists.end()) return {};
        for (const engine::Value& entry : list->second.vectorRef()) {
            const engine::ValueMap& message = entry.mapRef();
            const auto found = message.find("messageKey");
            if (found != message.end() && found->second.asString() == key) return message.at("contents").asString();
        }
        return {};
    }

    int step() const { return screen->getSubMessage()->getTutorialStep(); }
    std::string balloonText() const { return screen->getSubMessage()->getLabel()->getString(); }
};

TEST_F(TutorialTest, OnlyTheListedPairsOfEventAndStepMoveTheTutorialOn) {
    ASSERT_NE(enterMainGame(), nullptr);
    struct Case {
        int stepBefore;
        int event;
        int stepAfter;
    };
    // Six of these pairs move the step by one: (0,0), (1,2), (2,3), (3,1), (4,1) and (5,1). In the
    // others the step stays: at step 2, event 3 leads to 3 but event 1 leaves it at 2. Step 6 is
    // the end, where events 0 and 1 change nothing.
    const Case cases[] = {
        {0, 0, 1}, {0, 1, 0}, {0, 2, 0}, {1, 1, 1}, {1, 3, 1}, {1, 2, 2}, {2, 1, 2}, {2, 2, 2},
        {2, 3, 3}, {3, 2, 3}, {3, 1, 4}, {4, 3, 4}, {4, 1, 5}, {5, 1, 6}, {6, 1, 6}, {6, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.stepBefore << ", event " << c.event);
        // Setting the step by hand keeps the rows independent, so a row that fails does not shift
        // the starting point of the next one.
        screen->getSubMessage()->setTutorialStep(c.stepBefore);
        postEvent(c.event);
        EXPECT_EQ(step(), c.stepAfter);
    }
}

TEST_F(TutorialTest, EachStepActsOnTheScreenThenShowsItsMessage) {
    ASSERT_NE(enterMainGame(), nullptr);
    // The prey counts below are absolute, so the field must start out empty for the single prey of
    // step 1 to be the tutorial's own.
    ASSERT_TRUE(prey().empty());
    ASSERT_FALSE(sampleText("tutorial_6").empty());

    postEvent(0);
    ASSERT_EQ(prey().size(), 1u);  // the tutorial's own prey, with its arrow
    EXPECT_GT(prey()[0]->getChildrenCount(), 0u);
    EXPECT_EQ(balloonText(), sampleText("tutorial_1"));
    EXPECT_TRUE(screen->getSubMessage()->isVisible());
    postEvent(1);  // a touch does not skip the tapped prey
    EXPECT_EQ(balloonText(), sampleText("tutorial_1"));
    postEvent(2);
    EXPECT_EQ(balloonText(), sampleText("tutorial_2"));
    postEvent(3);
    EXPECT_EQ(balloonText(), sampleText("tutorial_3"));
    // No arrow may stand on the screen yet, or the count of one in the loop below would include an
    // old arrow.
    EXPECT_TRUE(arrows().empty());

    struct ArrowCase {
        const char* key;
        engine::Node* target;
        const char* logLine;
    };
    // The rows must follow the order of the steps: the first event 1 moves step 3 to 4 and the
    // second moves 4 to 5, each with its own button.
    const ArrowCase belowHeader[] = {
        {"tutorial_4", screen->getMenuLayer()->getScratchBaseBtn(), "MainGame::tutorialMenuScratchYa"},
        {"tutorial_5", screen->getMenuLayer()->getAdventBase(), "MainGame::tutorialSeconds10Ya"},
    };
    for (const ArrowCase& c : belowHeader) {
        SCOPED_TRACE(c.key);
        ASSERT_NE(c.target, nullptr);
        // Dropping earlier log text makes sure that the line found afterwards comes from this
        // post.
        engine::Log::clearCaptured();
        engine::Log::startCapture();
        postEvent(1);
        EXPECT_TRUE(engine::Log::capturedContains(c.logLine));
        engine::Log::stopCapture();
        EXPECT_EQ(balloonText(), sampleText(c.key));
        ASSERT_EQ(arrows().size(), 1u);
        common::HelpArrow* arrow = arrows()[0];
        EXPECT_EQ(arrow->getLocalZOrder(), 10000);
        EXPECT_FLOAT_EQ(arrow->getLayoutNode()->getRotation(), 180.0f);
        EXPECT_FLOAT_EQ(arrow->getRotation(), 0.0f);  // the picture turns, not the sprite
        EXPECT_FLOAT_EQ(arrow->getPosition().x, c.target->getPosition().x);
        // The arrow stands one target height below the target's position. For a button at y 800
        // that is 100 high, it is expected at 700.
        EXPECT_FLOAT_EQ(arrow->getPosition().y, c.target->getPosition().y - c.target->getContentSize().height);
        // This outlasts the arrow's stay. An arrow left over here would spoil the next row's count
        // of one.
        advance(1.1);
        EXPECT_TRUE(arrows().empty());
    }

    // Counted before the post that starts the wave, so that the final check can tell the wave's
    // prey from those already there.
    const std::size_t before = prey().size();
    engine::Log::clearCaptured();
    engine::Log::startCapture();
    postEvent(1);
    EXPECT_TRUE(engine::Log::capturedContains("MainGame::tutorialMenuYa"));
    engine::Log::stopCapture();
    EXPECT_EQ(step(), 6);
    EXPECT_EQ(balloonText(), sampleText("tutorial_6"));
    ASSERT_EQ(arrows().size(), 1u);
    engine::Node* badge = screen->getMenuButtonLayer()->getMenu9Batch();
    ASSERT_NE(badge, nullptr);
    const float width = engine::Director::getInstance()->getWinSize().width;
    EXPECT_FLOAT_EQ(arrows()[0]->getLayoutNode()->getRotation(), -90.0f);
    // The horizontal place comes from the right edge of the window and the vertical one from the
    // badge: with a window 640 wide the arrow is expected at x 590.
    EXPECT_FLOAT_EQ(arrows()[0]->getPosition().x, width - 50.0f);
    EXPECT_FLOAT_EQ(arrows()[0]->getPosition().y, badge->getPosition().y - 50.0f);
    // The tutorial wave brings the field's maximum, whatever is already there.
    advance(4.0 * common::SimFunc::getEnemySummonsMax() + 2.0);
    // The maximum is added to what was there and does not cap it: with one prey before and a
    // maximum of 10, 11 are expected.
    EXPECT_EQ(prey().size(), before + static_cast<std::size_t>(common::SimFunc::getEnemySummonsMax()));
    EXPECT_TRUE(arrows().empty());
}

// No event is posted by hand here. Closing the conversation has to bring about the same state as
// event 0 does at step 0: step 1, one prey and the first message.
TEST_F(TutorialTest, AFirstPlayStartsTheTutorialWhenTheFirstConversationCloses) {
    ASSERT_NE(enterMainGame(false, true), nullptr);
    advance(1.0);
    ASSERT_TRUE(playConversationToEnd());
    EXPECT_EQ(step(), 1);
    EXPECT_EQ(prey().size(), 1u);
    EXPECT_EQ(balloonText(), sampleText("tutorial_1"));
}

TEST_F(TutorialTest, TheArrowKeepsItsTimelineAndTurnsOnlyItsPicture) {
    ASSERT_NE(enterMainGame(), nullptr);
    common::HelpArrow* arrow = common::HelpArrow::create();
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(arrow->getLayoutNode(), nullptr);
    EXPECT_NE(arrow->getLayoutNode()->getAnimationManager(), nullptr);
    EXPECT_EQ(arrow->getContentSize().width, arrow->getLayoutNode()->getContentSize().width);
    arrow->setRotationArrow(45.0f);
    EXPECT_FLOAT_EQ(arrow->getLayoutNode()->getRotation(), 45.0f);
    // Only a timeline manager may be bound under its one member name.
    LayoutHelpArrow* node = arrow->getLayoutNode();
    // Here the name is right but the node is of the wrong type, and below the name is unknown.
    // Both must be refused with false.
    EXPECT_FALSE(node->onAssignMember(node, "mAnimationManager", engine::Node::create()));
    EXPECT_FALSE(node->onAssignMember(node, "other", engine::Node::create()));
}

}  // namespace
}  // namespace balloontest
