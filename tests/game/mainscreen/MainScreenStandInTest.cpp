// The main screen's children stood up against a small stand-in of what they ask of the
// screen: how they find it, and which calls they make in which order.
#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Common/PointManager.h"
#include "Common/SimFunc.h"
#include "GameDialog/ItemUseDialog.h"
#include "GameDialog/ScratchDialog.h"
#include "GameItems/MenuButtonLayer.h"
#include "GameItems/SubMessage.h"
#include "MainScreen.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/dialogs/DialogFixture.h"
#include "support/Required.h"

namespace mainscreentest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Answers what a test sets and writes each call, between the posts, into one shared list.
class StandInScreen : public engine::Layer, public MainScreen {
public:
    bool isBusy() const override { return busy; }
    bool isPresentRunning() const override { return presentRunning; }
    bool isTutorialRunning() const override { return tutorialRunning; }
    bool hasOpenDialog() const override { return container && container->getChildrenCount() > 0; }
    std::optional<int> secondsToNextWave() const override { return waveSeconds; }
    void setMenuButtonsVisible(bool visible) override { write(visible ? "menu buttons shown" : "menu buttons hidden"); }
    void removeAllDialog() override { write("removeAllDialog"); }
    void showGeneralDialog(const char* textKey) override { write(std::string("showGeneralDialog ") + textKey); }
    void enemiesSummonsTutorial() override { write("enemiesSummonsTutorial"); }
    void enemiesSummons(int count) override { write("enemiesSummons " + std::to_string(count)); }
    void tutorialMenuScratchYa() override { write("tutorialMenuScratchYa"); }
    void tutorialSeconds10Ya() override { write("tutorialSeconds10Ya"); }
    void tutorialMenuYa() override { write("tutorialMenuYa"); }

    // Belongs to the fixture, which sets it in SetUp. While it is null, calls go unrecorded.
    std::vector<std::string>* calls = nullptr;
    engine::Node* container = nullptr;
    bool busy = false;
    bool presentRunning = false;
    bool tutorialRunning = false;
    // Empty means that the time to the next wave is unknown, which callers must tell apart from
    // zero seconds.
    std::optional<int> waveSeconds;

private:
    void write(std::string call) const {
        if (calls) calls->push_back(std::move(call));
    }
};

// Calls made of the screen and posts go into the one list `calls`, so a test can check their order
// against each other. Tests clear it after their preparations to look at a single action.
class MainScreenStandInTest : public dialogtest::DialogFixture {
protected:
    // A running scene whose child of tag 1 is the stand-in, with its dialog container (tag 88),
    // so that a dialog's show() puts it where it would go on the main screen.
    void SetUp() override {
        DialogFixture::SetUp();
        startBareScene();
        screen = engine::createAutoreleased<StandInScreen>();
        ASSERT_NE(screen, nullptr);
        dialogs = engine::Node::create();
        screen->addChild(dialogs, 10001, 88);
        // Both pointers are set before the screen joins the scene, so nothing it is asked on
        // entering goes unanswered or unrecorded.
        screen->container = dialogs;
        screen->calls = &calls;
        scene->addChild(screen, 0, 1);
        engine::NotificationCenter::getInstance()->setPostHook(
            [this](const std::string& name, engine::Ref*) { calls.push_back("post " + name); });
    }

    // The event travels as the node's tag and the tutorial's name as the node's name, the same
    // form in which the real screen's posts are checked.
    static void postTutorialEvent(int event) {
        engine::Node* node = engine::Node::create();
        node->setName("tutorial_1");
        node->setTag(event);
        engine::NotificationCenter::getInstance()->postNotification("sim_tutorial", node);
    }

    // Only the calls made of the screen, without the posts.
    std::vector<std::string> screenCalls() const {
        std::vector<std::string> made;
        // Finding the prefix at position 0 marks a post; a call that merely contains the word
        // further on is kept.
        for (const std::string& call : calls)
            if (call.rfind("post ", 0) != 0) made.push_back(call);
        return made;
    }

    StandInScreen* screen = nullptr;
    engine::Node* dialogs = nullptr;
    std::vector<std::string> calls;
};

// The search goes up two levels at most. A dialog reaches the screen through the container, but a
// node inside that dialog is three levels down and gets null, as do a loose node and no node at
// all.
TEST_F(MainScreenStandInTest, TheScreenIsFoundAsTheParentOrTheGrandparentOnly) {
    engine::Node* child = engine::Node::create();
    screen->addChild(child);
    engine::Node* dialog = engine::Node::create();
    dialogs->addChild(dialog);
    engine::Node* insideDialog = engine::Node::create();
    dialog->addChild(insideDialog);
    engine::Node* besideScreen = engine::Node::create();
    scene->addChild(besideScreen);
    engine::Node* loose = engine::Node::create();

    struct Case {
        const char* what;
        engine::Node* node;
        MainScreen* found;
    };
    const Case cases[] = {
        {"a child of the screen", child, screen},
        {"a dialog in the container", dialog, screen},
        {"a node inside a dialog", insideDialog, nullptr},
        {"a node on the scene beside the screen", besideScreen, nullptr},
        {"a node without a parent", loose, nullptr},
        {"no node", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // Names the failing row, since the expectation is the same line for each of them.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MainScreen::above(c.node), c.found);
    }
}

// Six events lead to five calls, so one step asks nothing of the screen. The match is exact: an
// extra, missing or swapped call fails.
TEST_F(MainScreenStandInTest, TheSpeechBalloonAsksTheScreenForEachTutorialStepInTurn) {
    SubMessage* balloon = testsupport::required(SubMessageCreator::createUi(), "the speech balloon");
    screen->addChild(balloon, 9999, 4);

    // The events that carry the tutorial from its first step to its last.
    for (int event : {0, 2, 3, 1, 1, 1}) postTutorialEvent(event);

    EXPECT_EQ(balloon->getTutorialStep(), SubMessage::kLastTutorialStep);
    EXPECT_THAT(screenCalls(), ElementsAre("enemiesSummonsTutorial", "tutorialMenuScratchYa", "tutorialSeconds10Ya",
                                           "enemiesSummons " + std::to_string(common::SimFunc::getEnemySummonsMax()),
                                           "tutorialMenuYa"));
}

// The refusal is asked for only while no dialog is open, so repeated presses cannot pile up
// messages.
TEST_F(MainScreenStandInTest, AMenuPressDuringTheTutorialOnlyShowsItsMessageWhenNoDialogIsOpen) {
    MenuButtonLayer* menu = testsupport::required(MenuButtonLayerCreator::createUi(), "the menu buttons");
    screen->addChild(menu, 10000, 3);
    engine::Node* itemsButton = engine::Node::create();
    // onMenu gets a plain node as its sender; tag 2 is all that marks it as the items button.
    itemsButton->setTag(2);
    screen->tutorialRunning = true;

    menu->onMenu(itemsButton, engine::ControlEvent::TOUCH_UP_INSIDE);
    EXPECT_THAT(screenCalls(), ElementsAre("showGeneralDialog tutorial_now"));
    EXPECT_EQ(dialogs->getChildrenCount(), 0u) << "the stand-in shows nothing itself";

    calls.clear();
    // Any child of the container counts as an open dialog, so an empty node is enough.
    dialogs->addChild(engine::Node::create());
    menu->onMenu(itemsButton, engine::ControlEvent::TOUCH_UP_INSIDE);
    EXPECT_THAT(screenCalls(), IsEmpty());
    EXPECT_EQ(dialogs->getChildrenCount(), 1u);
}

// Presses the same button twice. The first press finds an empty container and asks for no removal;
// the second finds the first dialog and must ask for it before adding its own.
TEST_F(MainScreenStandInTest, AMenuPressRemovesTheOpenDialogsBeforeItOpensItsOwn) {
    MenuButtonLayer* menu = testsupport::required(MenuButtonLayerCreator::createUi(), "the menu buttons");
    screen->addChild(menu, 10000, 3);
    engine::Node* itemsButton = engine::Node::create();
    itemsButton->setTag(2);

    menu->onMenu(itemsButton, engine::ControlEvent::TOUCH_UP_INSIDE);
    EXPECT_THAT(screenCalls(), IsEmpty()) << "nothing to remove while no dialog is open";
    ASSERT_EQ(dialogs->getChildrenCount(), 1u);
    engine::Node* first = dialogs->getChildren().at(0);

    calls.clear();
    // No frame runs in this test, so the dialog's opening cannot bring the menu back by itself;
    // these two direct calls do it before the second press.
    menu->dialogShowEvent(nullptr);
    menu->resetMenuPosition();
    menu->onMenu(itemsButton, engine::ControlEvent::TOUCH_UP_INSIDE);
    EXPECT_THAT(screenCalls(), ElementsAre("removeAllDialog"));
    ASSERT_EQ(dialogs->getChildrenCount(), 2u) << "the stand-in removes nothing, so both are there";
    // The older dialog keeps the first place, so the new one was added behind it.
    EXPECT_EQ(dialogs->getChildren().at(0), first);
}

// Pins the limit from both sides: at 3 seconds the item is refused and the point kept, at 4 it is
// used and the point spent. With no time known it is used as well.
TEST_F(MainScreenStandInTest, TheEnemyAppearItemAsksTheScreenHowFarTheNextWaveIs) {
    struct Case {
        std::optional<int> seconds;
        bool used;
    };
    for (const Case& c : {Case{3, false}, Case{4, true}, Case{std::nullopt, true}}) {
        SCOPED_TRACE(c.seconds ? std::to_string(*c.seconds) + " seconds" : std::string("no header"));
        // Set again in every turn, because a turn that uses the item spends the point.
        common::PointManager::setPoint(1);
        screen->waveSeconds = c.seconds;
        ItemUseDialog* dialog = testsupport::required(ItemUseDialogCreator::createLayer(0, 0), "the item use dialog");
        dialog->show();
        // Cleared after show(), so only what the use itself causes is searched for the post.
        calls.clear();

        dialog->onUse(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
        const bool posted = std::find(calls.begin(), calls.end(), "post sim_item_use_enemy_appear") != calls.end();
        EXPECT_EQ(posted, c.used);
        EXPECT_EQ(common::PointManager::getPointCount(), c.used ? 0 : 1);
        // Takes this turn's dialog away, so the next one opens into an empty container.
        dialogs->removeAllChildrenWithCleanup(true);
    }
}

// Follows one scratch from touch to close. Hiding must wait until the cover has faded, and on
// closing the buttons must be back before the present is posted.
TEST_F(MainScreenStandInTest, TheScratchDialogHidesTheMenuButtonsAtItsResultAndShowsThemBeforeItPays) {
    // Bread under cover 1, one item under cover 2, ten items under cover 3; the bread stays bread.
    scriptDraws({0, 0, 1, 0, 2, 0});
    ScratchDialog* dialog = testsupport::required(ScratchDialogCreator::createLayer(), "the scratch dialog");
    dialog->show();
    // Steps 15 frames to let the dialog open; the list is cleared afterwards, so its opening does
    // not count.
    advance(0.25);
    calls.clear();

    engine::Node* cover = testsupport::required(dialog->getCovers()->getChildByTag(3), "cover 3");
    dialog->onCover(cover->getChildren().at(0), engine::ControlEvent::TOUCH_DOWN);
    // No frame has run since the touch, so the result cannot be there yet; the 1.4 s that follow
    // bring it.
    EXPECT_THAT(calls, IsEmpty()) << "the cover still fades";
    advance(1.4);
    EXPECT_THAT(calls, ElementsAre("menu buttons hidden"));

    calls.clear();
    dialog->onClose(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
    // Guards the two indexed reads. Further calls may follow, so only the first two are compared.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "menu buttons shown");
    EXPECT_EQ(calls[1], "post sim_exp_item_present");
}

}  // namespace
}  // namespace mainscreentest
