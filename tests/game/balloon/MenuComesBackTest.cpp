// The menu holds its buttons while a dialog it opened fades in, and gets them back whenever that
// dialog leaves the stage, however early and whichever way: closed in its fade, closed in the
// pause before its interstitial, replaced by the picture book's other tab or one of its pages,
// or left for the campaign-code entry. Each road is played with real taps and ends with a menu
// button that opens its dialog again.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "Common/DataManager.h"
#include "Common/ModalLayer.h"
#include "GameDialog/PicBook/PicBookDetailDialog.h"
#include "GameDialog/PicBook/PicBookListDialog.h"
#include "GameDialog/QuestDialog.h"
#include "GameDialog/ReservationPrivilegeDialog.h"
#include "GameDialog/RestartDialog.h"
#include "GameDialog/SettingDialog.h"
#include "GameDialog/Story/StoryDialog.h"
#include "GameItems/MenuButtonLayer.h"
#include "MainGame.h"
#include "Tallix/Tallix.h"
#include "engine/events/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ScrollView.h"
#include "game/mainscreen/MainGameFixture.h"
#include "support/NodeSearch.h"

namespace balloontest {
namespace {

// Seconds after the press: the frame still fades in; faded in, picture-book taps count, and the
// interstitial's pause (at least 0.2 s after the fade) still runs.
constexpr double kInFade = 0.1;
constexpr double kInAdPause = 0.34;

using testsupport::findButtonTagged;
using testsupport::findNamed;

class MenuComesBackTest : public mainscreentest::MainGameFixture {
protected:
    void SetUp() override {
        MainGameFixture::SetUp();
        // Every menu dialog pauses for its interstitial before its opening posts its notice.
        nlohmann::json placements = nlohmann::json::array();
        for (int i = 0; i <= 8; ++i) placements.push_back({{"ad_network_id", "5"}, {"frequency", "100"}});
        Tallix::setJsonData({{"3", placements}});
        storeReturningPlayer(2, "2", 5);
        common::DataManager::getInstance()->addTotalGameClear();  // the settings' restart button works
        ASSERT_NE(enterMainGame(), nullptr);
        menu = screen->getMenuButtonLayer();
        ASSERT_NE(menu, nullptr);
        tapMenu(MenuButtonLayer::kOpenButton);
        advance(0.5);
        ASSERT_TRUE(menu->isMenuOpened());
        ASSERT_TRUE(menu->isMenuButtonEnabled());
    }

public:
    engine::Node* container() const { return screen->getDialogContainer(); }
    template <class Dialog>
    Dialog* shown() const {
        return container()->getChildren().empty() ? nullptr : dynamic_cast<Dialog*>(container()->getChildren().back());
    }
    ModalLayer* top() const { return shown<ModalLayer>(); }
    void tapClose() {
        ASSERT_NE(top(), nullptr);
        tapOn(findNamed(top(), "closeButton"));
    }
    // Closes the dialogs in the container one by one, as the player would.
    void closeEverything() {
        for (int i = 0; i < 4 && top(); ++i) {
            if (shown<ReservationPrivilegeDialog>() || shown<RestartDialog>()) {
                tapOn(findButtonTagged(top(), 2));  // their cancel buttons
            } else {
                tapClose();
            }
            advance(0.4);
        }
        ASSERT_EQ(container()->getChildrenCount(), 0u);
    }
    void tapFirstIcon() {
        auto* list = shown<PicBookListDialog>();
        ASSERT_NE(list, nullptr);
        for (engine::Node* child : list->getScrollView()->getChildren()) {
            auto* icon = dynamic_cast<engine::ui::Button*>(child);
            if (icon && icon->isEnabled()) return tapOn(icon);
        }
        FAIL() << "no icon to tap";
    }

    MenuButtonLayer* menu = nullptr;
};

struct Road {
    const char* what;
    int button;
    double after;  // seconds from the press to the way out
    // The taps that take the dialog away; what they leave in the container is closed next.
    std::function<void(MenuComesBackTest&)> leave;
};

TEST_F(MenuComesBackTest, EveryDialogTheMenuOpensGivesTheButtonsBackWhenItLeavesEarly) {
    const auto close = [](MenuComesBackTest& t) { t.tapClose(); };
    const Road roads[] = {
        {"picture book closed in its fade", MenuButtonLayer::kPicBookButton, kInFade, close},
        {"picture book closed in the pause", MenuButtonLayer::kPicBookButton, kInAdPause, close},
        {"picture book's other tab in the pause", MenuButtonLayer::kPicBookButton, kInAdPause,
         [](MenuComesBackTest& t) { t.tapOn(findButtonTagged(t.top(), 2)); }},
        {"picture book's icon in the pause", MenuButtonLayer::kPicBookButton, kInAdPause,
         [](MenuComesBackTest& t) { t.tapFirstIcon(); }},
        {"stories closed in their fade", MenuButtonLayer::kStoryButton, kInFade, close},
        {"stories closed in the pause", MenuButtonLayer::kStoryButton, kInAdPause, close},
        {"items closed in their fade", MenuButtonLayer::kItemButton, kInFade, close},
        {"items closed in the pause", MenuButtonLayer::kItemButton, kInAdPause, close},
        {"quests closed in their fade", MenuButtonLayer::kQuestButton, kInFade, close},
        {"quests closed in the pause", MenuButtonLayer::kQuestButton, kInAdPause, close},
        {"settings closed in their fade", MenuButtonLayer::kSettingButton, kInFade, close},
        {"settings closed in the pause", MenuButtonLayer::kSettingButton, kInAdPause, close},
        {"settings left for the campaign code in their fade", MenuButtonLayer::kSettingButton, kInFade,
         [](MenuComesBackTest& t) { t.tapOn(findNamed(t.top(), "reservationPrivilegeControl")); }},
        {"settings left for the restart in their fade", MenuButtonLayer::kSettingButton, kInFade,
         [](MenuComesBackTest& t) { t.tapOn(findNamed(t.top(), "restartSmallControl")); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        tapMenu(road.button);
        ASSERT_EQ(container()->getChildrenCount(), 1u) << "the button opened no dialog";
        ModalLayer* opened = top();
        EXPECT_FALSE(menu->isMenuButtonEnabled());
        advance(road.after);
        ASSERT_EQ(top(), opened) << "the dialog opened before the way out";
        ASSERT_FALSE(menu->isMenuButtonEnabled()) << "the notice came before the way out";
        road.leave(*this);
        EXPECT_NE(top(), opened) << "the dialog is still there";
        EXPECT_TRUE(menu->isMenuButtonEnabled());

        // Whatever took its place closes as usual; then the menu answers.
        closeEverything();
        EXPECT_EQ(menu->getActiveMenuTag(), -1);
        expectMenuAnswers();
        closeEverything();
    }
}

TEST_F(MenuComesBackTest, AnOpenNoticeTheMenuDoesNotWaitForChangesNothing) {
    tapMenu(MenuButtonLayer::kItemButton);
    advance(1.0);
    ASSERT_TRUE(menu->isMenuButtonEnabled());
    closeEverything();

    // A notice that comes late, or a second time, while the menu slides must not cut the slide short.
    for (int slide : {MenuButtonLayer::kCloseButton, MenuButtonLayer::kOpenButton}) {
        SCOPED_TRACE(slide);
        tapMenu(slide);
        ASSERT_FALSE(menu->isMenuButtonEnabled());
        engine::NotificationCenter::getInstance()->postNotification("sim_main_menu_dialog_open");
        EXPECT_FALSE(menu->isMenuButtonEnabled());
        advance(0.5);
        EXPECT_TRUE(menu->isMenuButtonEnabled());
    }
    ASSERT_TRUE(menu->isMenuOpened());
    expectMenuAnswers();
}

}  // namespace
}  // namespace balloontest
