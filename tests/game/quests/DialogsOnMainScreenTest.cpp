// The quest and scratch dialogs over the real main screen: what they read from it and change on it.
#include <gmock/gmock.h>

#include <string>

#include "Common/DataManager.h"
#include "GameDialog/GeneralDialog.h"
#include "GameDialog/QuestDialog.h"
#include "GameDialog/ScratchDialog.h"
#include "GameItems/MenuButtonLayer.h"
#include "GameItems/MenuLayer.h"
#include "MainGame.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "game/mainscreen/MainGameFixture.h"

namespace mainscreentest {
namespace {

// Enters the main screen as a returning player and lets one second pass before each test. A fatal
// failure in SetUp keeps the test body from running, so the bodies can use the screen without
// checking it again.
class DialogsOnMainScreenTest : public MainGameFixture {
protected:
    void SetUp() override {
        MainGameFixture::SetUp();
        storeReturningPlayer();
        screen = enterMainGame();
        ASSERT_NE(screen, nullptr);
        advance(1.0);
    }
    engine::Node* container() const { return screen->getDialogContainer(); }
};

TEST_F(DialogsOnMainScreenTest, AnExpPresentWaitsWhileTheScreenStillDropsPresents) {
    auto* data = common::DataManager::getInstance();
    // Three launches meet the condition of APP_LAUNCH_3, so the refusal below can come only from
    // the presents still dropping.
    for (int day = 0; day < 3; ++day) data->addTotalAppLaunch();
    QuestDialog* dialog = QuestDialogCreator::createLayer();
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    advance(0.6);
    engine::Node* leftover = engine::Node::create();
    // The tag of the posted node carries the amount of the present.
    leftover->setTag(2);
    engine::NotificationCenter::getInstance()->postNotification("sim_exp_item_present", leftover);
    ASSERT_TRUE(screen->isPresentRunning());
    clearPosts();

    auto* row = dynamic_cast<engine::ui::Button*>(dialog->getScrollView()->getChildByName("APP_LAUNCH_3"));
    ASSERT_NE(row, nullptr);
    dialog->onButton(row, engine::ui::Widget::TouchEventType::ENDED);
    EXPECT_FALSE(data->isQuestItemReceived("APP_LAUNCH_3"));
    EXPECT_TRUE(postNames().empty());
    // The quest dialog stays open and the message is added on top as the second child.
    ASSERT_EQ(container()->getChildrenCount(), 2u);
    auto* message = dynamic_cast<GeneralDialog*>(container()->getChildren().back());
    ASSERT_NE(message, nullptr);
    advance(0.3);
    EXPECT_EQ(message->getLabel()->getString(), "アイテム受け取り中");
}

TEST_F(DialogsOnMainScreenTest, TheMenuButtonsHideAtTheScratchResultAndComeBackOnClose) {
    MenuButtonLayer* buttons = screen->getMenuButtonLayer();
    ASSERT_NE(buttons, nullptr);
    // The draws are fixed before the dialog is made, so the result does not depend on chance.
    scriptDraws({0, 0, 1, 0, 2, 0});
    ScratchDialog* dialog = ScratchDialogCreator::createLayer();
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    advance(0.3);
    // Shown by hand first, so that the change to hidden can be seen.
    buttons->setVisible(true);
    engine::Node* control = dialog->getCovers()->getChildByTag(3)->getChildren().at(0);
    dialog->onCover(control, engine::ControlEvent::TOUCH_DOWN);
    // The buttons must still be there 1.0 second after the touch and be gone at 1.4, which places
    // the result between the two.
    advance(1.0);
    EXPECT_TRUE(buttons->isVisible());
    advance(0.4);
    EXPECT_FALSE(buttons->isVisible());
    clearPosts();
    dialog->onClose(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
    EXPECT_TRUE(buttons->isVisible());
    // The present is posted on closing, once, with its amount in the tag.
    const std::vector<Post> presents = postsNamed("sim_exp_item_present");
    ASSERT_EQ(presents.size(), 1u);
    EXPECT_EQ(presents[0].objectTag, 10);
    EXPECT_EQ(container()->getChildrenCount(), 0u);
}

TEST_F(DialogsOnMainScreenTest, TheScratchButtonSpendsALifeOnlyWhenItsDialogOpens) {
    struct Case {
        const char* what;
        bool layoutMissing;
    };
    const char* const layout = "ccbItems/ScratchDialog.ccbi";
    // Read before the first case takes the layout away, because the second case needs the bytes to
    // put it back.
    const std::string layoutBytes = engine::FileUtils::getStringFromFile(layout);
    for (const Case c : {Case{"its layout is missing", true}, Case{"the dialog opens", false}}) {
        SCOPED_TRACE(c.what);
        auto* data = common::DataManager::getInstance();
        // Set again in each pass, so both cases start from 5: a dialog that opens leaves 4, one
        // that does not leaves 5.
        data->setScratchLife(5);
        if (c.layoutMissing) {
            useContentWithoutFile(layout);
        } else {
            useContentWithFile(layout, layoutBytes);
        }
        MenuLayer* header = screen->getMenuLayer();
        MenuButtonLayer* buttons = screen->getMenuButtonLayer();
        ASSERT_NE(header, nullptr);
        ASSERT_NE(buttons, nullptr);
        // The total is compared with its value before the press, so it need not start at zero.
        const int scratches = data->getTotalScratch();
        // Clears the log so that the message looked for below can come only from this press.
        engine::Log::clearCaptured();

        header->onScratch(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
        const bool opened = !c.layoutMissing;
        EXPECT_EQ(container()->getChildrenCount(), opened ? 1u : 0u);
        EXPECT_EQ(data->getScratchLife(), opened ? 4 : 5);
        EXPECT_EQ(data->getTotalScratch(), scratches + (opened ? 1 : 0));
        EXPECT_EQ(header->isScratchCountDownRunning(), opened);
        EXPECT_EQ(buttons->isVisible(), !opened);
        EXPECT_EQ(logged("no scratch dialog; no life spent"), !opened);
        // An opened dialog leaves itself in the container and the buttons hidden, so both are put
        // back before the next pass.
        screen->removeAllDialog();
        buttons->setVisible(true);
    }
}

}  // namespace
}  // namespace mainscreentest
