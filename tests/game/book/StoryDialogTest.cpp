/*
 * Opens the story list on a main screen and checks what it shows and where its handlers lead. Open
 * flags and content are put in place before open(), because the page is judged by the state it was
 * built from; the helpers then find buttons in the scroll view by name, tag or child order.
 * Outcomes are read from the conversation child, the recorded audio calls, the posted
 * notifications, the captured log and the running scene. Tests that open the page repeatedly reset
 * the Director after each pass, so that one pass does not leave its scene to the next.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "Common/DataManager.h"
#include "Common/Sounds.h"
#include "Common/TypewriterLayer.h"
#include "GameDialog/GeneralDialog.h"
#include "GameDialog/Story/StoryContents.h"
#include "GameDialog/Story/StoryDialog.h"
#include "GameDialog/Story/StoryLine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/book/RecordedDialogFixture.h"
#include "support/ContentOverlay.h"

namespace booktest {
namespace {

using common::DataManager;
using engine::AudioOp;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using TouchEventType = engine::ui::Widget::TouchEventType;

class StoryDialogTest : public booktest::RecordedDialogFixture {
protected:
    // Passes the creator as a callable, not a finished layer, so the dialog is built inside
    // openOnMainScreen(). Flags and content overlays therefore have to be set before this call.
    // Callers check the result for null.
    StoryDialog* open() {
        return openOnMainScreen<StoryDialog>([] { return StoryDialogCreator::createLayer(); });
    }

    // Takes the keys from the list file itself, so a story added there is opened too. To affect
    // the icons it has to run before open().
    static void openEveryStory() {
        for (const engine::Value& story : engine::FileUtils::getValueVectorFromFile(StoryDialog::kStoriesFile)) {
            const std::string key = story.asValueMap().at("key").asString();
            DataManager::getInstance()->setOpenStory(key.c_str(), true);
        }
    }

    // The story icons of the page (named after their conversation), in page order.
    static std::vector<engine::ui::Button*> icons(StoryDialog* dialog) {
        std::vector<engine::ui::Button*> found;
        for (engine::Node* child : dialog->getScrollView()->getChildren()) {
            auto* button = dynamic_cast<engine::ui::Button*>(child);
            // The prologue and after-story buttons are children of the same scroll view but carry
            // no name, so the name test keeps them out of the result.
            if (button && !button->getName().empty()) found.push_back(button);
        }
        return found;
    }
    // Finds an icon by its story number, which is kept as the button's tag. Gives null when the
    // page has no such story.
    static engine::ui::Button* icon(StoryDialog* dialog, int no) {
        for (engine::ui::Button* button : icons(dialog)) {
            if (button->getTag() == no) return button;
        }
        return nullptr;
    }
    // Relies on child order: the after-story button is the last Button in the scroll view. A
    // button added behind it would be returned instead.
    static engine::ui::Button* afterStoryButton(StoryDialog* dialog) {
        engine::ui::Button* last = nullptr;
        for (engine::Node* child : dialog->getScrollView()->getChildren()) {
            if (auto* button = dynamic_cast<engine::ui::Button*>(child)) last = button;
        }
        return last;
    }
    static bool showsFrame(engine::SpriteFrame* frame, const char* name) {
        // Compares frame pointers, so the picture has to be the very frame the cache holds under
        // that name. The null test comes first because a missing picture and an unknown name could
        // otherwise both be null and count as a match.
        return frame && frame == engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
    // The face is expected as the first child of the icon. No children, or a first child that is
    // not a sprite, gives null, which showsFrame() then reports as false.
    static engine::SpriteFrame* facePicture(engine::ui::Button* button) {
        auto* face = button->getChildren().empty() ? nullptr : dynamic_cast<engine::Sprite*>(button->getChildren()[0]);
        return face ? face->getSpriteFrame() : nullptr;
    }
    // Null means that no conversation is running over the list; the tests use both outcomes.
    static Typewriter::TypewriterLayer* conversation(StoryDialog* dialog) {
        return dynamic_cast<Typewriter::TypewriterLayer*>(dialog->getChildByTag(StoryDialog::kConversationTag));
    }
    // Keeps the order of the calls. Tests compare the whole list, so an additional sound fails
    // them as much as a missing one.
    std::vector<std::string> effects() const {
        std::vector<std::string> paths;
        for (const auto& call : audio->callsOf(AudioOp::PlayEffect)) paths.push_back(call.path);
        return paths;
    }
};

TEST_F(StoryDialogTest, IconsStandAtTheirSlotsAndShowFacesOnlyWhenOpen) {
    // This is the stored flag behind story 3 in the table below; story 1 needs none.
    DataManager::getInstance()->setOpenStory("before_evolution_2", true);
    StoryDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // A second copy of the slot template supplies the expected positions, so they follow the
    // layout and are not typed in here. Each icon finds its slot by its tag.
    StoryContents* slots = StoryContentsCreator::createLayer();
    ASSERT_NE(slots, nullptr);

    ASSERT_EQ(icons(dialog).size(), 15u);
    for (engine::ui::Button* button : icons(dialog)) {
        const engine::Node* slot = slots->getStoryButton()->getChildByTag(button->getTag());
        ASSERT_NE(slot, nullptr);
        // An icon stands 7 to the right of its slot at the same height: a slot at x = 100 puts the
        // icon at x = 107.
        EXPECT_EQ(button->getPosition(), engine::Vec2(slot->getPositionX() + 7, slot->getPositionY()));
    }
    struct Case {
        int no;
        bool open;
        const char* background;
        const char* face;
    };
    // The background tells main story from sub-story and the face tells open from closed. Stories
    // 2 and 4 are both closed, yet differ in background and in lock picture.
    const Case cases[] = {
        {1, true, "story_icon.png", "CharacterName/hati.png"},   // default_open, never stored
        {2, false, "story2_icon.png", "story2_lock.png"},        // sub-story, closed
        {3, true, "story_icon.png", "CharacterName/rufus.png"},  // stored open flag
        {4, false, "story_icon.png", "story_lock.png"},          // main story, closed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.no);
        engine::ui::Button* button = icon(dialog, c.no);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isEnabled(), c.open);
        EXPECT_TRUE(showsFrame(button->getNormalFrame(), c.background));
        EXPECT_TRUE(showsFrame(facePicture(button), c.face));
    }
    // Two are open: story 1 by default and story 3 by its stored flag.
    EXPECT_EQ(dialog->getOpenCount(), 2);
    EXPECT_EQ(dialog->getStoryCount(), 15);
    EXPECT_EQ(dialog->getScrollView()->getInnerContainerSize().height, 2300);
    EXPECT_THAT(postNames(), IsEmpty());
}

TEST_F(StoryDialogTest, WithoutTheStoryFileThePageKeepsItsFixedButtons) {
    testsupport::ContentOverlay content;
    // Copies the layouts and the sprite sheet but leaves out the stories file, so the page can
    // still be built while its list is empty.
    content.copySample({"ccbItems/StoryDialog.ccbi", "ccbItems/StoryButton.ccbi", "ccbItems/StoryLine.ccbi",
                        StoryDialog::kSheet, StoryDialog::kSheetTexture});
    StoryDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_THAT(icons(dialog), IsEmpty());
    // The prologue button, the line and the after-story button, which is lit: 0 of 0 are open.
    EXPECT_EQ(dialog->getScrollView()->getChildrenCount(), 3u);
    EXPECT_TRUE(showsFrame(afterStoryButton(dialog)->getNormalFrame(), "afterstory_on.png"));
}

TEST_F(StoryDialogTest, AfterStoryWaitsForEveryStory) {
    // The closed pass has to come first, since nothing in the loop takes back the flags that
    // openEveryStory() stores.
    for (const bool everyStory : {false, true}) {
        SCOPED_TRACE(everyStory ? "every story open" : "one closed");
        if (everyStory) openEveryStory();
        StoryDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        engine::ui::Button* after = afterStoryButton(dialog);
        EXPECT_TRUE(showsFrame(after->getNormalFrame(), everyStory ? "afterstory_on.png" : "afterstory_off.png"));

        // The start of a touch must do nothing; the handler acts when the touch ends, and then
        // plays its sound in both passes.
        dialog->onAfter(after, TouchEventType::BEGAN);
        EXPECT_THAT(effects(), IsEmpty());
        dialog->onAfter(after, TouchEventType::ENDED);
        EXPECT_THAT(effects(), ElementsAre("Sounds/button00.mp3"));
        // A tap brings up exactly one of two things: a message as the container's newest child
        // while a story is closed, or the conversation once all are open.
        const bool message = dynamic_cast<GeneralDialog*>(container->getChildren().back()) != nullptr;
        EXPECT_EQ(message, !everyStory);
        EXPECT_EQ(conversation(dialog) != nullptr, everyStory);
        engine::Director::reset();
    }
}

TEST_F(StoryDialogTest, AStoryReplaysOverTheListWithItsNumberAsEndCode) {
    // Story 4 is closed on a fresh store, so the flags are needed before its icon is used.
    openEveryStory();
    StoryDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    dialog->onIcon(icon(dialog, 4), TouchEventType::ENDED);
    Typewriter::TypewriterLayer* talk = conversation(dialog);
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(talk->getLocalZOrder(), 10000);
    // The story number travels from the icon's tag into the conversation as its end code, which
    // later decides what follows the replay.
    EXPECT_EQ(talk->getEndCode(), 4);
    EXPECT_TRUE(logged("会話のキーきーきーきーきー:before_evolution_3a"));
    EXPECT_EQ(dialog->getParent(), container);  // the list stays open underneath
}

TEST_F(StoryDialogTest, AnEndingTextHidesTheListUntilTheTextBoxEnds) {
    StoryDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // A bare node is enough as sender, since the name it carries is the conversation key.
    engine::Node* sender = engine::Node::create();
    sender->setName("afterStory");
    dialog->onEndingText(sender, TouchEventType::BEGAN);
    EXPECT_EQ(conversation(dialog), nullptr);
    EXPECT_TRUE(dialog->isVisible());

    dialog->onEndingText(sender, TouchEventType::ENDED);
    EXPECT_TRUE(logged("StoryDialog::onEndingText"));
    EXPECT_THAT(effects(), ElementsAre("Sounds/button00.mp3"));
    Typewriter::TypewriterLayer* talk = conversation(dialog);
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(talk->getLocalZOrder(), 10000);
    EXPECT_FALSE(dialog->isVisible());

    // Visibility is checked right after the post with no frame in between, so the list has to come
    // back while the notification is delivered.
    engine::NotificationCenter::getInstance()->postNotification("text_box_end");
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(StoryDialogTest, AnEndedReplayLeadsOnByItsEndCode) {
    struct Case {
        int code;
        const char* ending;  // the ending scene asked for, or null
        bool secondTalk;
        bool mainMusic;
    };
    // Story 4 has a second part, and codes 12, 13 and 15 ask for endings 1, 2 and 4. Codes 0 and
    // 16 lead nowhere further, so the main music starts again. Code 14 is absent because that
    // story goes to its ending directly from the icon, as the next test shows.
    const Case cases[] = {
        {0, nullptr, false, true},  // skipped
        {4, nullptr, true, false},
        {12, "Ending::createScene(1, 0)", false, false},
        {13, "Ending::createScene(2, 0)", false, false},
        {15, "Ending::createScene(4, 0)", false, false},
        {16, nullptr, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        StoryDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        common::Sounds::stopBgm();  // the main music would not restart over itself
        // Opening the page and stopping the music may leave calls and log lines behind; clearing
        // them here makes the checks below see what the handler did.
        audio->clearCalls();
        engine::Log::clearCaptured();
        engine::Scene* before = engine::Director::getInstance()->getRunningScene();
        engine::Node* ended = engine::Node::create();
        // The handler reads the end code from the tag of the node it is given.
        ended->setTag(c.code);
        dialog->__textBoxIcon(ended);
        EXPECT_EQ(conversation(dialog) != nullptr, c.secondTalk);
        // Written as "if there is a second talk, then its key was logged"; rows without one pass
        // unchecked. The ending line below works the same way.
        EXPECT_TRUE(!c.secondTalk || logged("before_evolution_3_2"));
        EXPECT_EQ(!audio->callsOf(AudioOp::PlayMusic).empty(), c.mainMusic);
        // One frame has to run before the scenes are compared, so that a requested replacement can
        // take effect.
        frames(1);
        const bool replaced = engine::Director::getInstance()->getRunningScene() != before;
        EXPECT_EQ(replaced, c.ending != nullptr);
        EXPECT_TRUE(!c.ending || logged(c.ending));
        engine::Director::reset();
    }
}

TEST_F(StoryDialogTest, TheLastEndingStoryGoesStraightToItsEnding) {
    openEveryStory();
    StoryDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    dialog->onIcon(icon(dialog, 14), TouchEventType::ENDED);
    EXPECT_EQ(conversation(dialog), nullptr);
    EXPECT_TRUE(logged("Ending::createScene(3, 0)"));
}

TEST_F(StoryDialogTest, CloseAndPrologueLeaveTheList) {
    struct Case {
        const char* what;
        bool prologue;
        std::vector<std::string> posts;
    };
    const Case cases[] = {
        {"close", false, {"sim_main_menu_dialog_close"}},
        {"prologue", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoryDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        // Leaving the list takes the dialog from its parent, which may drop the last reference.
        // The extra one keeps getParent() valid until release() gives it back.
        dialog->retain();
        if (c.prologue) {
            dialog->onOpening(nullptr, TouchEventType::ENDED);
        } else {
            dialog->onClose(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
        }
        EXPECT_EQ(dialog->getParent(), nullptr);
        // Both ways out detach the dialog, but closing posts its notification while the prologue
        // posts nothing.
        EXPECT_EQ(postNames(), c.posts);
        dialog->release();
        engine::Director::reset();
    }
}

TEST_F(StoryDialogTest, TheTemplateAndTheLineComeFromTheirLayouts) {
    startBareScene();
    StoryContents* slots = StoryContentsCreator::createLayer();
    ASSERT_NE(slots, nullptr);
    ASSERT_NE(slots->getStoryButton(), nullptr);
    // No slot has tag 99, and the lookup has to give null without an assertion line, which the
    // last check of this test covers.
    EXPECT_EQ(slots->getStoryButton()->getChildByTag(99), nullptr);
    EXPECT_NE(dynamic_cast<StoryLine*>(StoryLineCreator::createLayer()), nullptr);
    EXPECT_TRUE(logged("StoryLine::createLayer"));
    EXPECT_FALSE(logged("Assert failed"));
}

TEST_F(StoryDialogTest, EveryStoryReplaysAConversationOfTheFile) {
    const engine::ValueMap scripts = engine::FileUtils::getValueMapFromFile(StoryDialog::kConversationFile);
    const engine::ValueVector stories = engine::FileUtils::getValueVectorFromFile(StoryDialog::kStoriesFile);
    // An empty list would let the loop below pass without checking a single story.
    ASSERT_FALSE(stories.empty());
    for (const engine::Value& story : stories) {
        const std::string key = story.asValueMap().at("text_key").asString();
        // The ending key is exempt because a story with it plays no conversation and needs no
        // script.
        EXPECT_TRUE(key == StoryDialog::kEndingStoryKey || scripts.count(key)) << key;
    }
    // These two keys are checked separately because the dialog reaches them outside the list: one
    // through the ending text, the other as the second part of story 4.
    EXPECT_TRUE(scripts.count("afterStory"));
    EXPECT_TRUE(scripts.count("before_evolution_3_2"));
}

}  // namespace
}  // namespace booktest
