// The sliding menu on the main screen: which presses act, what each button opens, the
// badges, the open and close slides, and the menu during the tutorial.
#include <algorithm>
#include <string>

#include "GameDialog/QuestDialog.h"
#include "GameItems/MenuButtonLayer.h"
#include "GameItems/SubMessage.h"
#include "MainGame.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/ui/ControlButton.h"
#include "game/mainscreen/MainGameFixture.h"
#include "support/NodeSearch.h"

namespace balloontest {
namespace {

using engine::ControlEvent;

// Effect path that menuSounds() counts; an accepted press plays it once, an ignored press does
// not.
constexpr const char* kMenuSound = "Sounds/menu.mp3";

using testsupport::findButtonTagged;

// Every test starts on the main screen with an empty log and no recorded posts, so the counts
// below belong to the test's own presses. Presses go straight to the menu's handler through
// press(), and the dialogs' notices are imitated through post().
class MenuButtonLayerTest : public mainscreentest::MainGameFixture {
protected:
    void SetUp() override {
        MainGameFixture::SetUp();
        // The player has to be stored before enterMainGame(), which builds the screen from which
        // the menu is taken.
        storeReturningPlayer(2, "2", 5);
        ASSERT_NE(enterMainGame(), nullptr);
        menu = screen->getMenuButtonLayer();
        ASSERT_NE(menu, nullptr);
        engine::Log::clearCaptured();
        clearPosts();
    }

    // Calls the handler directly with the button as sender, so no touch has to hit it and the menu
    // may be closed or sliding. A missing button ends this helper only; the calling test carries
    // on with a recorded failure.
    void press(int tag, ControlEvent event = ControlEvent::TOUCH_UP_INSIDE) {
        engine::ControlButton* button = findButtonTagged(menu, tag);
        ASSERT_NE(button, nullptr) << "no button with tag " << tag;
        menu->onMenu(button, event);
    }

    // Counts the captured lines that contain the fragment. The log is not cleared between presses,
    // so the number is a running total for the whole test.
    static int loggedCount(const std::string& fragment) {
        const auto& lines = engine::Log::captured();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(fragment) != std::string::npos;
        }));
    }

    // A running total since the test began, which is why callers compare it with an earlier
    // reading when they press more than once.
    int menuSounds() const {
        const auto played = playedEffects();
        return static_cast<int>(std::count(played.begin(), played.end(), kMenuSound));
    }

    static void post(const char* name) { engine::NotificationCenter::getInstance()->postNotification(name); }

    MenuButtonLayer* menu = nullptr;
};

// Two separate locks are checked for each button. From the press until the open notice the whole
// menu is disabled; after that notice the menu is enabled again, but the active tag still blocks
// the button whose dialog is open.
TEST_F(MenuButtonLayerTest, EachDialogButtonOpensItsDialogAndHoldsTheMenuUntilItHasOpened) {
    struct Case {
        int tag;
        const char* opened;    // the log line of the dialog's creator
        const char* badgeOff;  // posted by the press, or null
    };
    const Case cases[] = {
        {0, "PicBookListDialogCreator::createLayer(1, true)", "sim_menu_batch0_off"},
        {1, "StoryDialogCreator::createLayer", nullptr},
        {2, "ItemDialogCreator::createLayer", nullptr},
        {3, "QuestDialogCreator::createLayer", "sim_menu_batch3_off"},
        {4, "SettingDialogCreator::createLayer", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        clearPosts();
        // The total grows from case to case, so the reading before the press serves as the
        // baseline.
        const int sounds = menuSounds();
        press(c.tag);
        EXPECT_EQ(loggedCount(c.opened), 1);
        EXPECT_EQ(menuSounds(), sounds + 1);
        EXPECT_FALSE(menu->isMenuButtonEnabled());
        EXPECT_EQ(menu->getActiveMenuTag(), c.tag);
        // For a button without a badge post the picture book's notice is looked up instead and
        // must be absent. Tag 1, for example, expects zero "sim_menu_batch0_off", which holds only
        // because the posts of tag 0 were cleared at the top of the loop.
        EXPECT_EQ(postsNamed(c.badgeOff ? c.badgeOff : "sim_menu_batch0_off").size(), c.badgeOff ? 1u : 0u);

        // Time does not advance in this test, so the open notice has not come yet and the disabled
        // menu must swallow this second press.
        press(c.tag);  // still opening
        post("sim_main_menu_dialog_open");
        EXPECT_TRUE(menu->isMenuButtonEnabled());
        press(c.tag);  // its dialog is open
        EXPECT_EQ(loggedCount(c.opened), 1);
        EXPECT_EQ(menuSounds(), sounds + 1);  // ignored presses make no sound

        // The close notice resets the active tag to -1, which lets the same button act again; the
        // log total then goes from 1 to 2.
        post("sim_main_menu_dialog_close");
        EXPECT_EQ(menu->getActiveMenuTag(), -1);
        press(c.tag);
        EXPECT_EQ(loggedCount(c.opened), 2);
        // The second opening is finished and closed too, otherwise the next case would start with
        // a disabled menu.
        post("sim_main_menu_dialog_open");
        post("sim_main_menu_dialog_close");
    }
}

TEST_F(MenuButtonLayerTest, APressRemovesTheShownDialogFirst) {
    screen->showGeneralDialog("quest_not_clear");
    // One child before the press and one after it together show a replacement; had the message
    // stayed, the container would hold two.
    ASSERT_EQ(screen->getDialogContainer()->getChildrenCount(), 1u);
    press(3);
    // The message is gone; only the quest dialog the press opened stands there.
    ASSERT_EQ(screen->getDialogContainer()->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<QuestDialog*>(screen->getDialogContainer()->getChildren().front()), nullptr);
    EXPECT_EQ(loggedCount("QuestDialogCreator::createLayer"), 1);
    EXPECT_EQ(menu->getActiveMenuTag(), 3);
}

// None of the other touch events may open a dialog, play the sound or disable the menu. The checks
// after the loop cover the three presses together, since the totals must still be zero.
TEST_F(MenuButtonLayerTest, OnlyTouchUpInsideActs) {
    for (ControlEvent event : {ControlEvent::TOUCH_DOWN, ControlEvent::TOUCH_UP_OUTSIDE, ControlEvent::DRAG_INSIDE}) {
        press(2, event);
    }
    EXPECT_EQ(loggedCount("ItemDialogCreator::createLayer"), 0);
    EXPECT_EQ(menuSounds(), 0);
    EXPECT_TRUE(menu->isMenuButtonEnabled());
}

// Tag 5 is no dialog button: the press puts its badge out but neither disables the menu nor sets
// an active tag. The second press therefore acts at once, and it posts the off notice again
// although the badge is already dark.
TEST_F(MenuButtonLayerTest, TheAdvertisementButtonLeavesTheMenuFree) {
    post("sim_menu_batch5_on");
    ASSERT_TRUE(menu->isBadgeShown(5));
    press(5);
    EXPECT_FALSE(menu->isBadgeShown(5));
    EXPECT_TRUE(menu->isMenuButtonEnabled());
    EXPECT_EQ(menu->getActiveMenuTag(), -1);
    press(5);
    EXPECT_EQ(menuSounds(), 2);
    EXPECT_EQ(postsNamed("sim_menu_batch5_off").size(), 2u);
}

TEST_F(MenuButtonLayerTest, OpeningAndClosingSlideThePanelAndHoldTheMenuUntilTheMoveEnds) {
    engine::Node* panel = menu->getChildByName("menuPanel");
    ASSERT_NE(panel, nullptr);
    // Taken before anything moves, as the reference for the slide out and back.
    const engine::Vec2 closed = panel->getPosition();
    // The badge is lit first so that opening the menu can be seen to put it out.
    post("sim_menu_batch9_on");
    ASSERT_TRUE(menu->isBadgeShown(9));

    // A real tap on the open button reaches the handler through the layout.
    engine::ControlButton* open = findButtonTagged(menu, 9);
    ASSERT_NE(open, nullptr);
    // A node's position is given in its parent's coordinates, so the parent does the conversion to
    // the world point that is tapped.
    tap(open->getParent()->convertToWorldSpace(open->getPosition()));
    EXPECT_TRUE(menu->isMenuOpened());
    EXPECT_FALSE(menu->isBadgeShown(9));
    EXPECT_FALSE(menu->isMenuButtonEnabled());
    EXPECT_TRUE(menu->getTouchListener()->onTouchBegan(nullptr, nullptr));  // the open menu claims touches
    press(2);                                                               // still sliding
    EXPECT_EQ(loggedCount("ItemDialogCreator::createLayer"), 0);
    // Half a second is enough for the slide to end, which gives the buttons back.
    advance(0.5);
    EXPECT_TRUE(menu->isMenuButtonEnabled());
    EXPECT_NE(panel->getPosition().x, closed.x);

    // Tag 6 closes the menu. The opened state and the touch claim drop at the press, while the
    // buttons stay held until the panel is back at its first x.
    press(6);
    EXPECT_FALSE(menu->isMenuOpened());
    EXPECT_FALSE(menu->isMenuButtonEnabled());
    EXPECT_FALSE(menu->getTouchListener()->onTouchBegan(nullptr, nullptr));
    advance(0.5);
    EXPECT_TRUE(menu->isMenuButtonEnabled());
    EXPECT_FLOAT_EQ(panel->getPosition().x, closed.x);
}

TEST_F(MenuButtonLayerTest, AQuestPresentForcesTheMenuClosed) {
    engine::Node* panel = menu->getChildByName("menuPanel");
    ASSERT_NE(panel, nullptr);
    const engine::Vec2 closed = panel->getPosition();
    press(9);
    advance(0.5);
    ASSERT_TRUE(menu->isMenuOpened());
    post("sim_menu_close");
    // A tenth of a second is all the forced close gets here, against the half second the tests
    // allow for a slide by button.
    advance(0.1);
    EXPECT_FALSE(menu->isMenuOpened());
    EXPECT_FLOAT_EQ(panel->getPosition().x, closed.x);
}

TEST_F(MenuButtonLayerTest, BadgesFollowTheirNotifications) {
    struct Case {
        int tag;
        const char* on;
        const char* off;
    };
    const Case cases[] = {
        {0, "sim_menu_batch0_on", "sim_menu_batch0_off"},
        {3, "sim_menu_batch3_on", "sim_menu_batch3_off"},
        {5, "sim_menu_batch5_on", "sim_menu_batch5_off"},
        {9, "sim_menu_batch9_on", "sim_menu_batch9_off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Each badge must start dark, otherwise the check after the on notice would prove nothing.
        EXPECT_FALSE(menu->isBadgeShown(c.tag));
        post(c.on);
        EXPECT_TRUE(menu->isBadgeShown(c.tag));
        post(c.off);
        EXPECT_FALSE(menu->isBadgeShown(c.tag));
    }
    // The story badge is bound but no notification switches it.
    post("sim_menu_batch1_on");
    EXPECT_FALSE(menu->isBadgeShown(1));
    // The handler itself works when called directly, which shows that the badge stayed dark above
    // for want of a notification and not for want of a badge.
    menu->Button1BatchOn(nullptr);
    EXPECT_TRUE(menu->isBadgeShown(1));
}

TEST_F(MenuButtonLayerTest, DuringTheTutorialTheMenuOnlyShowsTutorialNow) {
    screen->getSubMessage()->setTutorialStep(4);
    // Two dialog buttons and the open button, so both kinds of press are covered.
    for (int tag : {0, 2, 9}) press(tag);
    EXPECT_EQ(screen->getDialogContainer()->getChildrenCount(), 1u);  // one "tutorial_now", not three
    // This shorter fragment is part of the log lines of all five dialog creators in the first
    // test, so a single search rules out each of them.
    EXPECT_EQ(loggedCount("DialogCreator::createLayer"), 0);
    EXPECT_FALSE(menu->isMenuOpened());
    EXPECT_EQ(menuSounds(), 0);
    // An answered tutorial press must not hold the menu, since no dialog of its own will post the
    // notice that frees it.
    EXPECT_TRUE(menu->isMenuButtonEnabled());
}

}  // namespace
}  // namespace balloontest
