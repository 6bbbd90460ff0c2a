/*
 * Checks how a button inside a dialog shares touches with that dialog and the main screen behind
 * it, which handler names a dialog resolves, and that a button's handler may hide its own dialog.
 * Each test starts the main screen before it makes a dialog. Taps at the window's centre hit the
 * button, and the probe dialog writes what reached it into the `heard` list, while the main
 * screen's listener keeps a record of its own.
 */
#include <gmock/gmock.h>

#include "engine/scene/Director.h"
#include "engine/ui/ControlButton.h"
#include "game/dialogs/DialogFixture.h"
#include "game/dialogs/ProbeDialog.h"

namespace dialogtest {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class DialogButtonTest : public DialogFixture {
protected:
    // A 200 × 80 button at the window's centre inside `parent`, bound to the dialog's
    // "onPress" through its own resolver, for touch-up-inside only.
    engine::ControlButton* addButton(ProbeDialog* dialog, engine::Node* parent) {
        auto* button = engine::ControlButton::create();
        button->setPreferredSize(engine::Size(200, 80));
        button->setPosition(center());
        parent->addChild(button);
        const engine::ControlMethod handler = dialog->onResolveControlSelector(dialog, "onPress");
        button->addTargetWithActionForControlEvents(handler, engine::ControlEvent::TOUCH_UP_INSIDE);
        return button;
    }
};

TEST_F(DialogButtonTest, AUsableButtonTakesItsTouchBeforeTheDialogAndOthersReachTheDialog) {
    enum class Button { Usable, Disabled, Hidden, UnderAHiddenNode, Missed };
    struct Case {
        const char* what;
        Button button;
        std::vector<std::string> heard;
    };
    // A usable button keeps the touch from the dialog, so only the press is heard. In the other
    // four cases the touch passes on and the dialog hears both phases.
    const Case cases[] = {
        {"usable button", Button::Usable, {"A.pressed"}},
        {"disabled button", Button::Disabled, {"A.began", "A.ended"}},
        {"hidden button", Button::Hidden, {"A.began", "A.ended"}},
        {"button under a hidden node", Button::UnderAHiddenNode, {"A.began", "A.ended"}},
        {"touch beside the button", Button::Missed, {"A.began", "A.ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startMainScreen();
        // The list belongs to the fixture and outlives a round. Left as it is, it would hold 2,
        // then 4, then 6 entries, and the count below would fail from the second case on.
        mainScreenTouches.clear();
        std::vector<std::string> heard;
        ProbeDialog* dialog = ProbeDialog::make("A", &heard);
        dialog->show();
        // The extra node between dialog and button lets one case hide the parent while the
        // button's own flag stays visible.
        engine::Node* holder = engine::Node::create();
        dialog->addChild(holder);
        engine::ControlButton* button = addButton(dialog, holder);
        if (c.button == Button::Disabled) button->setEnabled(false);
        if (c.button == Button::Hidden) button->setVisible(false);
        if (c.button == Button::UnderAHiddenNode) holder->setVisible(false);
        tap(c.button == Button::Missed ? engine::Vec2(5, 5) : center());
        EXPECT_THAT(heard, ElementsAreArray(c.heard));
        EXPECT_EQ(mainScreenTouches.size(), 2u);  // the main screen still sees the touch
        engine::Director::reset();
    }
}

TEST_F(DialogButtonTest, OnlyListedHandlerNamesOfTheDialogItselfResolve) {
    startMainScreen();
    ProbeDialog* dialog = ProbeDialog::make("A", nullptr);
    ProbeDialog* other = ProbeDialog::make("B", nullptr);
    EXPECT_NE(dialog->onResolveControlSelector(dialog, "onPress"), nullptr);
    EXPECT_EQ(dialog->onResolveControlSelector(dialog, "onClose"), nullptr);
    // The name is a listed one, but the target is another dialog, and that alone makes the answer
    // null.
    EXPECT_EQ(dialog->onResolveControlSelector(other, "onPress"), nullptr);
    EXPECT_EQ(dialog->onResolveMenuSelector(dialog, "onPress"), nullptr);
    EXPECT_TRUE(logged("ProbeDialog::onResolveControlSelector onClose"));
}

TEST_F(DialogButtonTest, AHandlerThatHidesTheDialogFreesItSafely) {
    startMainScreen();
    std::vector<std::string> heard;
    ProbeDialog* dialog = ProbeDialog::make("A", &heard);
    dialog->show();
    engine::ControlButton* button = addButton(dialog, dialog);
    // This action comes on top of the "onPress" binding from addButton(), so the press must still
    // be heard exactly once although the dialog goes away in the same event.
    button->addTargetWithActionForControlEvents(
        dialog, [dialog](engine::Ref*, engine::ControlEvent) { dialog->hide(); },
        engine::ControlEvent::TOUCH_UP_INSIDE);
    frames(1);
    // After the tap the raw `dialog` pointer may not be used any more; the weak reference taken
    // beforehand tells that the dialog was freed.
    engine::WeakRef<ProbeDialog> watched(dialog);
    tap(center());
    EXPECT_EQ(watched.get(), nullptr);
    EXPECT_EQ(container->getChildrenCount(), 0u);
    EXPECT_THAT(heard, ElementsAreArray({"A.pressed"}));
}

}  // namespace
}  // namespace dialogtest
