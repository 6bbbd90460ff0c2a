/*
 * Checks the dialog in which a player types a campaign code for points. The fixture opens it over
 * the main screen, type() enters text through the edit box, and onCheck() or onCancel() then acts
 * as the button press. Only text confirmed with the Done key counts as entered. Results are read
 * from the point balance, the stored received flag, the recorded sounds, the posted notifications
 * and the dialogs left in the container.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Common/DataManager.h"
#include "Common/PointManager.h"
#include "GameDialog/GeneralDialog.h"
#include "GameDialog/ReservationPrivilegeDialog.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/base/Value.h"
#include "engine/scene/Node.h"
#include "engine/ui/EditBox.h"
#include "game/dialogs/DialogFixture.h"

namespace dialogtest {
namespace {

constexpr const char* kCode = "ferg0000001";

// Starts with the dialog open, no points and the privilege not yet received, so a grant shows up
// as the plain balance.
class ReservationPrivilegeDialogTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // The right code is read from the settings, so it has to be there before a press is
        // checked against it.
        engine::Settings::set(ReservationPrivilegeDialog::kCodeSetting, kCode);
        audio = engine::RecordingAudioBackend::install();
        startMainScreen();
        common::PointManager::setPoint(0);
        common::DataManager::getInstance()->setReceivedReservationPrivilege(false);
        dialog = ReservationPrivilegeDialogCreator::createLayer();
        ASSERT_TRUE(dialog);
        dialog->show();
        // Gives the opening time to run before the field is measured or used.
        advance(0.25);
        field = dialog->getInputField();
        ASSERT_NE(field, nullptr);
        // Opening the screen and dialog may leave posts and log lines behind. They are dropped
        // last, so tests can compare the exact list of posts from their own actions.
        clearPosts();
        engine::Log::clearCaptured();
    }
    // Types into the field as the keyboard does; `pressReturn` uses the Done key.
    void type(const std::string& text, bool pressReturn) {
        // Both ways of ending leave the text in the field, but only pressReturn() hands it to the
        // dialog as the entry.
        field->openKeyboard();
        field->insertText(text);
        if (pressReturn)
            field->pressReturn();
        else
            field->closeKeyboard();
        advance(0.35);  // the field's moves with the keyboard
    }

    // Returns just the played effects, in playing order, so a test can demand an exact list.
    std::vector<std::string> effects() const {
        std::vector<std::string> paths;
        for (const auto& call : audio->callsOf(engine::AudioOp::PlayEffect)) paths.push_back(call.path);
        return paths;
    }

    template <class Dialog>
    bool shownInContainer() const {
        // Looks only at direct children of the container. A closed dialog is therefore reported as
        // gone even while the test's own reference keeps the object alive.
        for (engine::Node* child : container->getChildren())
            if (dynamic_cast<Dialog*>(child)) return true;
        return false;
    }
    bool dialogShown() const { return shownInContainer<ReservationPrivilegeDialog>(); }
    bool generalMessageShown() const { return shownInContainer<GeneralDialog>(); }

    engine::RecordingAudioBackend* audio = nullptr;
    // Held, so that a press that wrongly closes it fails a check instead of freeing it.
    engine::RefPtr<ReservationPrivilegeDialog> dialog;
    // A plain pointer into the dialog; it stays usable because the reference above keeps the
    // dialog alive.
    engine::ui::EditBox* field = nullptr;
};

// The frame is the field's parent, so half of the frame's size is its centre in the field's own
// coordinates.
TEST_F(ReservationPrivilegeDialogTest, TheFieldIsBuiltInTheFramesCentre) {
    const engine::Size frame = dialog->getFrame()->getContentSize();
    EXPECT_EQ(field->getParent(), dialog->getFrame());
    EXPECT_FLOAT_EQ(field->getPositionX(), frame.width / 2);
    EXPECT_FLOAT_EQ(field->getPositionY(), frame.height / 2);
    EXPECT_FLOAT_EQ(field->getContentSize().width, 417.0f);
    EXPECT_FLOAT_EQ(field->getContentSize().height, 79.0f);
    EXPECT_STREQ(field->getPlaceHolder(), "例：Ferngale01");
    EXPECT_EQ(field->getReturnType(), engine::ui::EditBox::KeyboardReturnType::DONE);
    EXPECT_EQ(field->getInputMode(), engine::ui::EditBox::InputMode::SINGLE_LINE);
}

TEST_F(ReservationPrivilegeDialogTest, TheRightCodeGrantsOnceShowsTheMessageAndCloses) {
    // Done must come before the check, otherwise the dialog has no entry to compare.
    type(kCode, true);
    dialog->onCheck(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
    // SetUp left the balance at 0, so the grant is exactly 6 points.
    EXPECT_EQ(common::PointManager::getPointCount(), 6);
    EXPECT_TRUE(common::DataManager::getInstance()->receivedReservationPrivilege());
    EXPECT_THAT(effects(), ::testing::ElementsAre("Sounds/button00.mp3"));
    EXPECT_EQ(std::count(posts.begin(), posts.end(), "sim_main_menu_dialog_close"), 1);
    EXPECT_TRUE(engine::Log::capturedContains("正解です。"));
    // The closed dialog is looked for one frame later, when the message must have taken its place
    // in the container.
    frames(1);
    EXPECT_FALSE(dialogShown());
    EXPECT_TRUE(generalMessageShown());
}

TEST_F(ReservationPrivilegeDialogTest, WrongEntriesAreRefusedWithAShakeEndingAtTheCentre) {
    struct Case {
        const char* what;
        std::string typed;
        bool pressReturn;
    };
    // The entry has to equal the code exactly. Case matters, a trailing space is not trimmed, and
    // the first 10 of the 11 characters are not enough.
    const Case cases[] = {
        {"typed but Done never pressed", kCode, false},
        {"trailing space", std::string(kCode) + " ", true},
        {"capital letters", "FERG0000001", true},
        {"a prefix", "ferg000000", true},
        {"empty", "", true},
    };
    const float centre = dialog->getFrame()->getContentSize().width / 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Typing inserts into what the field holds, so the text of the case before has to go
        // first.
        field->setText("");
        type(c.typed, c.pressReturn);
        // Cleared after typing and before the press, so the single sound found belongs to the
        // refusal.
        audio->clearCalls();
        clearPosts();
        dialog->onCheck(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
        EXPECT_TRUE(engine::Log::capturedContains("間違いです。"));
        EXPECT_THAT(effects(), ::testing::ElementsAre("Sounds/ng.mp3"));
        EXPECT_TRUE(posts.empty());
        advance(0.05);
        EXPECT_GT(field->getPositionX(), centre);  // first leg of the shake
        // A second refusal while the first shake runs adds one more.
        dialog->onCheck(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
        advance(0.4);
        // Two overlapping shakes must still end where the field began. Were the second to take the
        // displaced position as its start, the field would drift further with repeated presses.
        EXPECT_FLOAT_EQ(field->getPositionX(), centre);
        EXPECT_TRUE(dialogShown());
    }
    // Checked after the whole loop: ten refused presses, two for each of the five cases, have
    // granted nothing.
    EXPECT_EQ(common::PointManager::getPointCount(), 0);
    EXPECT_FALSE(common::DataManager::getInstance()->receivedReservationPrivilege());
}

// The field goes from half the frame's height to 0.55 of it while the keyboard is open, then
// returns. The log may tell that editing ended but must not contain what was typed.
TEST_F(ReservationPrivilegeDialogTest, TheFieldRisesWithTheKeyboardAndTheTypedTextStaysOutOfTheLog) {
    const float height = dialog->getFrame()->getContentSize().height;
    field->openKeyboard();
    advance(0.35);
    EXPECT_FLOAT_EQ(field->getPositionY(), height * 0.55f);
    field->insertText(kCode);
    field->pressReturn();
    advance(0.25);
    EXPECT_FLOAT_EQ(field->getPositionY(), height * 0.5f);
    EXPECT_EQ(dialog->getEnteredText(), kCode);
    EXPECT_TRUE(engine::Log::capturedContains("editBoxReturn："));
    EXPECT_FALSE(engine::Log::capturedContains(kCode));
}

TEST_F(ReservationPrivilegeDialogTest, CloseButtonPostsTheNoticeAndGrantsNothing) {
    // The right code is entered on purpose: confirming it with Done grants nothing by itself, only
    // onCheck() does.
    type(kCode, true);
    dialog->onCancel(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
    EXPECT_THAT(posts, ::testing::ElementsAre("sim_main_menu_dialog_close"));
    EXPECT_THAT(effects(), ::testing::ElementsAre("Sounds/cancell.mp3"));
    EXPECT_EQ(common::PointManager::getPointCount(), 0);
    EXPECT_FALSE(common::DataManager::getInstance()->receivedReservationPrivilege());
    frames(1);
    EXPECT_FALSE(dialogShown());
}

// Other openers than the settings entry must not grant the points twice.
TEST_F(ReservationPrivilegeDialogTest, AnAlreadyReceivedPrivilegeIsNotGrantedAgain) {
    // Set after SetUp cleared it. From here the right code is treated like a wrong one: refusal
    // sound, no post, and the dialog stays open.
    common::DataManager::getInstance()->setReceivedReservationPrivilege(true);
    type(kCode, true);
    dialog->onCheck(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE);
    EXPECT_EQ(common::PointManager::getPointCount(), 0);
    EXPECT_THAT(effects(), ::testing::ElementsAre("Sounds/ng.mp3"));
    EXPECT_TRUE(posts.empty());
    EXPECT_TRUE(dialogShown());
}

// Without a well-formed code setting nothing matches, not even an empty entry.
TEST_F(ReservationPrivilegeDialogTest, AMissingOrMalformedCodeSettingMatchesNothing) {
    for (const char* setting : {"", "FERG0000001", "ferg00001"}) {
        SCOPED_TRACE(setting);
        engine::Settings::set(ReservationPrivilegeDialog::kCodeSetting, setting);
        // The setting is compared with itself, so plain equality would accept it. The false result
        // shows that the setting's own form is checked as well.
        EXPECT_FALSE(ReservationPrivilegeDialog::isCampaignCode(setting));
    }
    // A good setting works again at once, so the code is read at the call and not kept from an
    // earlier one.
    engine::Settings::set(ReservationPrivilegeDialog::kCodeSetting, kCode);
    EXPECT_TRUE(ReservationPrivilegeDialog::isCampaignCode(kCode));
}

}  // namespace
}  // namespace dialogtest
