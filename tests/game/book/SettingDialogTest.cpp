/*
 * Opens the settings dialog on the main screen, taps its buttons and checks what follows: stored
 * switches, recorded sound calls, posted notices, button frames and whether the dialog still hangs
 * in the container. Most tests start from open(), look nodes up by name and tap their centres, so
 * a tap takes the same path as one on the screen. Because open() clears posts and sounds, later
 * checks see just what the test itself caused. Tests that open several dialogs reset the Director
 * between rounds.
 */
#include <gmock/gmock.h>

#include "Common/DataManager.h"
#include "Common/PointManager.h"
#include "GameDialog/SettingDialog.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Scale9Sprite.h"
#include "game/book/RecordedDialogFixture.h"
#include "support/ContentOverlay.h"
#include "support/Required.h"

namespace booktest {
namespace {

using common::DataManager;
using engine::AudioOp;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SettingDialogTest : public booktest::RecordedDialogFixture {
protected:
    // The dialog on the main screen with its opening done; posts and sounds cleared.
    SettingDialog* open() {
        // A creator that returns null has already failed an EXPECT in openOnMainScreen, but that
        // does not stop the test, so callers still assert on the result before using it.
        return openOnMainScreen<SettingDialog>([] { return SettingDialogCreator::createLayer(); });
    }

    // The cast turns a missing node and a node of another type into the same null, which goes to
    // required() together with the name.
    engine::ControlButton* button(SettingDialog* dialog, const char* name) {
        return testsupport::required(dynamic_cast<engine::ControlButton*>(find(dialog, name)), name);
    }
    // The layout names each member's node after the member.
    static engine::Node* find(engine::Node* root, const char* name);

    // A tap at the centre of `node` on the screen.
    void tapOn(engine::Node* node) {
        // Half the content size is the centre in the node's own coordinates, which are then mapped
        // to the screen: a 100 by 40 node is tapped at its local point (50, 20).
        const engine::Size size = node->getContentSize();
        tap(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }

    // True only if the normal and the highlighted background both use the cached frame. A frame
    // missing from the cache gives false, so two nulls never count as a match; false alone
    // therefore does not prove that the other picture is shown.
    static bool shows(engine::ControlButton* button, const char* frameName) {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
        for (auto state : {engine::Control::State::NORMAL, engine::Control::State::HIGHLIGHTED}) {
            engine::ui::Scale9Sprite* background = button->getBackgroundSpriteForState(state);
            if (!frame || !background || background->getSpriteFrame() != frame) return false;
        }
        return true;
    }

    // Repeated paths are kept, so ElementsAre on the result checks how often a sound played as
    // well as which one. Music calls are separate operations and do not appear here.
    std::vector<std::string> effects() const {
        std::vector<std::string> paths;
        for (const auto& call : audio->callsOf(AudioOp::PlayEffect)) paths.push_back(call.path);
        return paths;
    }
    // Compares the direct parent only and reads the dialog itself, so a test that asks after the
    // dialog may have left must hold a reference to it.
    bool onStage(SettingDialog* dialog) const { return dialog->getParent() == container; }
};

// Depth first, testing a node before its children; if two nodes share a name, the first one met
// wins. Null when the root is null or nothing matches.
engine::Node* SettingDialogTest::find(engine::Node* root, const char* name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (engine::Node* child : root->getChildren()) {
        if (engine::Node* found = find(child, name)) return found;
    }
    return nullptr;
}

// Opens the dialog by hand, since open() would run the opening and clear the very notice checked
// here.
TEST_F(SettingDialogTest, OpensWithTheStoredSwitchesAndTheSettingsOpeningNotice) {
    struct Case {
        const char* what;
        bool storeBgm;  // false: keep the defaults (both on)
        bool bgm;
        bool se;
    };
    // The row that stores nothing comes first, before another row has written to DataManager.
    // storeBgm decides for both switches, not just the music.
    const Case cases[] = {
        {"defaults", false, true, true},
        {"music off", true, false, true},
        {"effects off", true, true, false},
        {"both off", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.storeBgm) {
            DataManager::getInstance()->setBgmEnable(c.bgm);
            DataManager::getInstance()->setSeEnable(c.se);
        }
        startMainScreen();
        SettingDialog* dialog = SettingDialogCreator::createLayer();
        ASSERT_NE(dialog, nullptr);
        dialog->show();
        EXPECT_TRUE(shows(button(dialog, "bgmControl"), c.bgm ? "on_bt.png" : "off_bt.png"));
        EXPECT_TRUE(shows(button(dialog, "seControl"), c.se ? "on_bt.png" : "off_bt.png"));
        EXPECT_FALSE(find(dialog, "metapsBtn")->isVisible());
        EXPECT_FALSE(find(dialog, "restartControl")->isVisible());
        // The notice belongs to the opening: nothing is posted right after show(), and exactly one
        // post is there once a second has passed.
        EXPECT_THAT(postNames(), IsEmpty());
        advance(1.0);
        EXPECT_THAT(postNames(), ElementsAre("sim_main_menu_dialog_open"));
        EXPECT_FALSE(logged("Assert failed"));
        EXPECT_FALSE(logged("was not bound"));
        EXPECT_FALSE(logged("resolved to nothing"));
        engine::Director::reset();
        // Without this, the next round's check for no posts would find this round's notice.
        clearPosts();
    }
}

TEST_F(SettingDialogTest, MusicSwitchStoresStopsAndRestartsTheMainMusic) {
    SettingDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    engine::ControlButton* bgm = button(dialog, "bgmControl");

    tapOn(bgm);
    EXPECT_FALSE(DataManager::getInstance()->isBgmEnable());
    // Switching the music off makes no click even though effects are still on; switching it back
    // on does.
    EXPECT_THAT(effects(), IsEmpty());
    EXPECT_EQ(audio->callsOf(AudioOp::StopMusic).size(), 1u);
    EXPECT_TRUE(shows(bgm, "off_bt.png"));

    audio->clearCalls();
    tapOn(bgm);
    EXPECT_TRUE(DataManager::getInstance()->isBgmEnable());
    EXPECT_THAT(effects(), ElementsAre("Sounds/button00.mp3"));
    ASSERT_EQ(audio->callsOf(AudioOp::PlayMusic).size(), 1u);
    EXPECT_EQ(audio->musicPath(), "Sounds/game.mp3");
    EXPECT_TRUE(shows(bgm, "on_bt.png"));
}

TEST_F(SettingDialogTest, EffectSwitchSoundsOnceEachWay) {
    SettingDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    engine::ControlButton* se = button(dialog, "seControl");

    tapOn(se);  // heard before switching off
    EXPECT_FALSE(DataManager::getInstance()->isSeEnable());
    EXPECT_THAT(effects(), ElementsAre("Sounds/button00.mp3"));
    EXPECT_TRUE(shows(se, "off_bt.png"));

    // Otherwise the list would hold the click twice and the one-element match below would fail.
    audio->clearCalls();
    tapOn(se);  // heard after switching on
    EXPECT_TRUE(DataManager::getInstance()->isSeEnable());
    EXPECT_THAT(effects(), ElementsAre("Sounds/button00.mp3"));
    EXPECT_TRUE(shows(se, "on_bt.png"));
}

TEST_F(SettingDialogTest, RestartWaitsForTheFirstClearThenLeavesForTheRestartDialog) {
    engine::RefPtr<SettingDialog> dialog(open());
    ASSERT_TRUE(dialog);
    engine::ControlButton* restart = button(dialog.get(), "restartSmallControl");
    EXPECT_FALSE(restart->isEnabled());
    EXPECT_EQ(restart->getColor(), engine::Color3B(140, 140, 140));
    tapOn(restart);
    EXPECT_FALSE(logged("SettingDialog::onRestart"));
    EXPECT_TRUE(onStage(dialog.get()));
    engine::Director::reset();
    // The assignment below would release the old dialog only after open() had returned.
    dialog.reset();  // before the next one loads the sheet this one unloads

    DataManager::getInstance()->addTotalGameClear();
    dialog = open();
    ASSERT_TRUE(dialog);
    restart = button(dialog.get(), "restartSmallControl");
    EXPECT_TRUE(restart->isEnabled());
    tapOn(restart);
    // One child that is not the settings dialog, as the last check shows, means the dialog was
    // replaced rather than covered.
    EXPECT_EQ(container->getChildrenCount(), 1u) << "the restart dialog stands in the container";
    EXPECT_THAT(postNames(), ElementsAre("sim_main_menu_dialog_close"));
    EXPECT_FALSE(onStage(dialog.get()));
}

// The store page it opens is a host call (the JVM tests check it).
TEST_F(SettingDialogTest, TheReviewButtonSoundsOnceAndTheDialogStaysWithNothingStored) {
    SettingDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // Read before the tap, so the test does not depend on the starting number of points.
    const int points = common::PointManager::getPointCount();
    tapOn(button(dialog, "reviewControl"));
    EXPECT_TRUE(logged("SettingDialog::onReview"));
    EXPECT_THAT(effects(), ElementsAre("Sounds/button00.mp3"));
    EXPECT_TRUE(onStage(dialog));
    EXPECT_THAT(postNames(), IsEmpty());
    EXPECT_FALSE(DataManager::getInstance()->isReviewed());
    EXPECT_EQ(common::PointManager::getPointCount(), points);
}

TEST_F(SettingDialogTest, CampaignCodeButtonGreysOnceACodeWasAccepted) {
    for (const bool accepted : {false, true}) {
        SCOPED_TRACE(accepted ? "accepted" : "not yet");
        DataManager::getInstance()->setReceivedReservationPrivilege(accepted);
        // The first round logs the creator call that the second round expects to be absent.
        engine::Log::clearCaptured();
        const engine::RefPtr<SettingDialog> dialog(open());
        ASSERT_TRUE(dialog);
        engine::ControlButton* code = button(dialog.get(), "reservationPrivilegeControl");
        // Not yet accepted: the button works, the tap reaches the creator and the settings leave.
        // Accepted: the tap does nothing and the settings stay.
        EXPECT_EQ(code->isEnabled(), !accepted);
        tapOn(code);
        EXPECT_EQ(logged("ReservationPrivilegeDialogCreator::createLayer"), !accepted);
        EXPECT_EQ(onStage(dialog.get()), accepted);
        EXPECT_THAT(postNames(), IsEmpty());  // the campaign-code dialog posts when it closes
        engine::Director::reset();
    }
}

TEST_F(SettingDialogTest, AButtonWhoseDialogCannotBeMadeLeavesTheSettingsOpen) {
    struct Case {
        const char* button;
        const char* layout;  // removed from the pack
        const char* why;
    };
    const Case cases[] = {
        {"restartSmallControl", "ccbItems/RestartDialog.ccbi", "no restart dialog; the settings stay"},
        {"reservationPrivilegeControl", "ccbItems/ReservationPrivilegeDialog.ccbi",
         "no campaign-code dialog; the settings stay"},
    };
    DataManager::getInstance()->addTotalGameClear();  // the restart button works
    testsupport::ContentOverlay pack;
    pack.copySample();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Removals add up, so both layouts are gone in the second round; that does no harm, as
        // each round taps only its own button.
        pack.remove(c.layout);
        const engine::RefPtr<SettingDialog> dialog(open());
        ASSERT_TRUE(dialog);
        tapOn(button(dialog.get(), c.button));
        EXPECT_TRUE(logged(c.why));
        EXPECT_TRUE(onStage(dialog.get()));
        EXPECT_EQ(container->getChildrenCount(), 1u);
        EXPECT_THAT(postNames(), IsEmpty());  // the menu still waits for the settings' own close
        engine::Director::reset();
    }
}

TEST_F(SettingDialogTest, CloseOnTheCreditsPageReturnsToTheSettingsPage) {
    // Held, so that a close that wrongly leaves fails the checks below instead of freeing it.
    const engine::RefPtr<SettingDialog> held(open());
    SettingDialog* dialog = held.get();
    ASSERT_NE(dialog, nullptr);
    engine::Node* titles = find(dialog, "dialogNames");
    // Title and page of the settings, then title and page of the credits; comparing all four
    // catches a title that fails to switch with its page.
    const auto page = [&] {
        return std::vector<bool>{titles->getChildByTag(1)->isVisible(), find(dialog, "settings")->isVisible(),
                                 titles->getChildByTag(2)->isVisible(), find(dialog, "credits")->isVisible()};
    };
    const std::vector<bool> settingsPage{true, true, false, false};
    const std::vector<bool> creditsPage{false, false, true, true};
    EXPECT_EQ(page(), settingsPage);

    tapOn(button(dialog, "creditControl"));
    EXPECT_EQ(page(), creditsPage);

    dialog->onClose(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
    EXPECT_EQ(page(), settingsPage);
    EXPECT_THAT(postNames(), IsEmpty());
    EXPECT_TRUE(onStage(dialog));

    dialog->onClose(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
    EXPECT_THAT(postNames(), ElementsAre("sim_main_menu_dialog_close"));
    EXPECT_FALSE(onStage(dialog));
    // Sounds were not cleared since opening: one click for the credits button, then one cancel
    // sound for each of the two closes.
    EXPECT_THAT(effects(), ElementsAre("Sounds/button00.mp3", "Sounds/cancell.mp3", "Sounds/cancell.mp3"));
}

TEST_F(SettingDialogTest, LeavingUnloadsTheSettingsSheet) {
    SettingDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // Shows the frame was loaded, so that its absence at the end means it was unloaded.
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("on_bt.png"), nullptr);
    dialog->hide();
    // Drops references still waiting in the pool before the cache is checked; the dialog pointer
    // must not be used from here on.
    engine::AutoreleasePool::drain();
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("on_bt.png"), nullptr);
}

}  // namespace
}  // namespace booktest
