/*
 * Drives a ControlButton with simulated touches and checks the control events it sends, its look
 * and its size. The fixture puts one button under a holder node and logs the name of each event it
 * sends, so a test makes a gesture and compares the log with the expected sequence. Further tests
 * cover which touches the button lets through, a handler that destroys the button's own dialog,
 * and the fallback from one state's look to the normal one. The last test needs no fixture and
 * pins the numeric values of the event bits.
 */
#include <gmock/gmock.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiTestSupport.h"

namespace engine::uitest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Ev = Control::EventType;

// A 100 × 60 button centred at (200, 300): it spans x 150..250, y 270..330.
class ControlButtonTest : public UiTest {
public:
    void SetUp() override {
        UiTest::SetUp();
        // The button hangs under a node of its own, not directly under the scene, so a test can
        // hide an ancestor without touching the button's own flags.
        holder = Node::create();
        scene->addChild(holder, 1);
        button = ControlButton::create(ui::Scale9Sprite::createWithSpriteFrame(frame("normal", 20, 20)));
        button->setPreferredSize(Size(100, 60));
        button->setPosition(200, 300);
        holder->addChild(button);
        recordAll(button);
    }
    void recordAll(Control* control) {
        // The recorder takes every event type and has no target object. It stays attached in all
        // tests of the fixture, next to the handlers they add.
        control->addTargetWithActionForControlEvents(
            nullptr, [this](Ref*, Ev event) { events.push_back(controlEventName(event)); }, Control::ALL_EVENTS);
    }

    Node* holder = nullptr;
    ControlButton* button = nullptr;
    std::vector<std::string> events;
};

// The first two lie within x 150..250 and y 270..330, so a move between them never leaves the
// button. The third is past the right edge at x 400, at the same height.
const Vec2 kInside(200, 300), kInside2(230, 320), kOutside(400, 300);

TEST_F(ControlButtonTest, GesturesGiveTheirControlEvents) {
    struct Case {
        const char* name;
        std::function<void(ControlButtonTest&)> gesture;
        std::vector<std::string> want;
    };
    const std::vector<Case> cases = {
        {"tap", [](ControlButtonTest& t) { t.tap(kInside); }, {"TOUCH_DOWN", "TOUCH_UP_INSIDE"}},
        {"move inside",
         [](ControlButtonTest& t) {
             t.down(kInside);
             t.move(kInside2);
             t.up(kInside2);
         },
         {"TOUCH_DOWN", "DRAG_INSIDE", "TOUCH_UP_INSIDE"}},
        {"drag out and let go",
         [](ControlButtonTest& t) {
             t.down(kInside);
             t.move(kOutside);
             // One move across the edge gives two events, DRAG_EXIT for the crossing and
             // DRAG_OUTSIDE for the new position. The release is then judged by where it happens.
             t.up(kOutside);
         },
         {"TOUCH_DOWN", "DRAG_EXIT", "DRAG_OUTSIDE", "TOUCH_UP_OUTSIDE"}},
        {"out and back in",
         [](ControlButtonTest& t) {
             t.down(kInside);
             t.move(kOutside);
             // Coming back mirrors leaving: DRAG_ENTER for the crossing, then DRAG_INSIDE. The
             // gesture counts as a tap again, so it ends with TOUCH_UP_INSIDE.
             t.move(kInside2);
             t.up(kInside2);
         },
         {"TOUCH_DOWN", "DRAG_EXIT", "DRAG_OUTSIDE", "DRAG_ENTER", "DRAG_INSIDE", "TOUCH_UP_INSIDE"}},
        {"cancelled",
         [](ControlButtonTest& t) {
             t.down(kInside);
             t.cancel(kInside);
         },
         {"TOUCH_DOWN", "TOUCH_CANCEL"}},
        {"begins outside", [](ControlButtonTest& t) { t.tap(kOutside); }, {}},
        {"disabled while held",
         [](ControlButtonTest& t) {
             t.down(kInside);
             // Disabling ends the press with TOUCH_CANCEL at once, so the release that follows
             // sends nothing.
             t.button->setEnabled(false);
             t.up(kInside);
         },
         {"TOUCH_DOWN", "TOUCH_CANCEL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // The button is shared by all cases and one of them leaves it disabled, which would
        // silence any case placed after it.
        button->setEnabled(true);
        c.gesture(*this);
        EXPECT_THAT(events, ElementsAreArray(c.want));
        // However the gesture ends, the pressed look must not stick.
        EXPECT_FALSE(button->isHighlighted());
    }
}

TEST_F(ControlButtonTest, EachHandlerHearsOnlyTheEventsItWasBoundTo) {
    std::vector<std::string> upInside, downOrCancel;
    button->addTargetWithActionForControlEvents(
        nullptr,
        [&](Ref* sender, Ev e) {
            // The sender is the button itself, even though the handler was added without a target.
            EXPECT_EQ(sender, button);
            upInside.push_back(controlEventName(e));
        },
        Ev::TOUCH_UP_INSIDE);
    // Event types combine with | into a mask, so one handler can serve several of them.
    button->addTargetWithActionForControlEvents(
        nullptr, [&](Ref*, Ev e) { downOrCancel.push_back(controlEventName(e)); }, Ev::TOUCH_DOWN | Ev::TOUCH_CANCEL);
    tap(kInside);
    down(kInside);
    cancel(kInside);
    EXPECT_THAT(upInside, ElementsAre("TOUCH_UP_INSIDE"));
    // The tap gives the first TOUCH_DOWN, and its TOUCH_UP_INSIDE is filtered out by the mask. The
    // cancelled press gives the other two.
    EXPECT_THAT(downOrCancel, ElementsAre("TOUCH_DOWN", "TOUCH_DOWN", "TOUCH_CANCEL"));
}

TEST_F(ControlButtonTest, IgnoresTouchesWhenHiddenDisabledOrUnderAHiddenAncestorAndLetsThemThrough) {
    addCatcher();
    struct Case {
        const char* name;
        // Called with true it puts the obstacle in place, with false it takes it away, so each
        // case leaves the button usable for the next.
        std::function<void(ControlButtonTest&, bool)> set;
    };
    const Case cases[] = {
        {"hidden", [](ControlButtonTest& t, bool on) { t.button->setVisible(!on); }},
        {"disabled", [](ControlButtonTest& t, bool on) { t.button->setEnabled(!on); }},
        {"hidden ancestor", [](ControlButtonTest& t, bool on) { t.holder->setVisible(!on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        caught = 0;
        c.set(*this, true);
        tap(kInside);
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(caught, 1) << "the touch goes on to what lies below";
        c.set(*this, false);
        tap(kInside);
        EXPECT_THAT(events, ElementsAre("TOUCH_DOWN", "TOUCH_UP_INSIDE"));
        // The counter is not reset between the two taps: it stays at 1 because the second tap
        // stops at the button.
        EXPECT_EQ(caught, 1) << "a claimed touch is swallowed";
    }
}

// A dialog that owns its button and frees itself from the button's handler.
class ClosingDialog : public Layer {
public:
    static ClosingDialog* create(int* destroyed) {
        auto* dialog = createAutoreleased<ClosingDialog>();
        dialog->destroyed_ = destroyed;
        return dialog;
    }
    // Counts instead of setting a flag, so a second destruction would show as 2. The counter
    // belongs to the test and outlives the dialog.
    ~ClosingDialog() override { ++*destroyed_; }
    void onClose(Ref*, Control::EventType) {
        // Frees the dialog and, with it, the button whose event is being sent. The write after it
        // touches a member, so the sender has to hold the target until the call returns.
        removeFromParentAndCleanup(true);
        closedTag = 7;  // the dialog is still alive until the handler returns
    }
    int closedTag = 0;

private:
    int* destroyed_ = nullptr;
};

TEST_F(ControlButtonTest, AHandlerMayRemoveAndFreeTheButtonsDialog) {
    int destroyed = 0;
    ClosingDialog* dialog = ClosingDialog::create(&destroyed);
    scene->addChild(dialog, 10);
    ControlButton* close = ControlButton::create(ui::Scale9Sprite::createWithSpriteFrame(frame("close", 20, 20)));
    close->setPreferredSize(Size(50, 50));
    close->setPosition(500, 500);
    dialog->addChild(close);
    close->addTargetWithActionForControlEvents(dialog, &ClosingDialog::onClose, Ev::TOUCH_UP_INSIDE);
    int later = 0;
    // Added after the closing handler for the same event, so it would be the next to run.
    close->addTargetWithActionForControlEvents(
        nullptr, [&](Ref*, Ev) { ++later; }, Ev::TOUCH_UP_INSIDE);
    // Releases the pool's references so that only the scene tree owns the dialog; otherwise
    // removing it would not destroy it within the tap.
    AutoreleasePool::drain();

    tap(Vec2(500, 500));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(later, 0) << "handlers after the one that closed the dialog are skipped";
    // The touch must not stay registered under id 0 after the control that claimed it is gone.
    EXPECT_EQ(dispatcher()->getActiveTouch(0), nullptr);
    tap(Vec2(500, 500));  // nothing left to reach
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ControlButtonTest, BackgroundsAndTitlesFollowTheStateWithNormalAsFallback) {
    ui::Scale9Sprite* normal = button->getBackgroundSpriteForState(Control::State::NORMAL);
    ui::Scale9Sprite* pressed = ui::Scale9Sprite::createWithSpriteFrame(frame("pressed", 20, 20));
    // Only some states get a background or a title, which leaves gaps that the normal state has to
    // fill.
    button->setBackgroundSpriteForState(pressed, Control::State::HIGHLIGHTED);
    button->setTitleForState("OK", Control::State::NORMAL);
    button->setTitleForState("...", Control::State::DISABLED);
    button->setTitleTTFForState("fonts/test.ttf", Control::State::NORMAL);
    button->setTitleTTFSizeForState(25.0f, Control::State::NORMAL);

    EXPECT_EQ(button->getBackgroundSprite(), normal);
    EXPECT_EQ(button->getTitleLabel()->getString(), "OK");
    EXPECT_EQ(button->getTitleLabel()->getTTFConfig().fontSize, 25);
    down(kInside);
    EXPECT_EQ(button->getBackgroundSprite(), pressed);
    EXPECT_EQ(button->getTitleLabel()->getString(), "OK") << "no highlighted title: the normal one";
    up(kInside);
    EXPECT_EQ(button->getBackgroundSprite(), normal);
    button->setEnabled(false);
    EXPECT_EQ(button->getBackgroundSprite(), normal) << "no disabled picture: the normal one";
    // Each property falls back on its own: in the same disabled state the title is the disabled
    // one while the background is the normal one.
    EXPECT_EQ(button->getTitleLabel()->getString(), "...");
    EXPECT_EQ(button->getContentSize(), Size(100, 60)) << "the preferred size holds in every state";
    // Only the background of the current state is attached to the button; the others wait without
    // a parent.
    EXPECT_EQ(pressed->getParent(), nullptr);
}

TEST_F(ControlButtonTest, ZoomsWhilePressedAndTintReachesItsParts) {
    button->setScale(2.0f);
    down(kInside);
    // The zoom multiplies the scale the button already had. Starting from 2 instead of 1 shows
    // that it is neither replaced while pressed nor reset to 1 on release.
    EXPECT_FLOAT_EQ(button->getScaleX(), 2.0f * ControlButton::DEFAULT_ZOOM);
    move(kOutside);
    // Dragging out ends the zoom while the finger is still down.
    EXPECT_FLOAT_EQ(button->getScaleX(), 2.0f);
    move(kInside);
    up(kInside);
    EXPECT_FLOAT_EQ(button->getScaleX(), 2.0f);

    button->setTitleForState("Go", Control::State::NORMAL);
    button->setColor(Color3B(140, 140, 140));
    // The tint is set on the button alone; its parts take it on in their displayed colour.
    EXPECT_EQ(button->getBackgroundSprite()->getDisplayedColor(), Color3B(140, 140, 140));
    EXPECT_EQ(button->getTitleLabel()->getDisplayedColor(), Color3B(140, 140, 140));
}

TEST_F(ControlButtonTest, SizeComesFromPreferredSizeTitleOrBackground) {
    ControlButton* plain = ControlButton::create(ui::Scale9Sprite::createWithSpriteFrame(frame("bg", 30, 40)));
    EXPECT_EQ(plain->getContentSize(), Size(30, 40)) << "the background's own size";
    plain->setPreferredSize(Size(10, 10));
    EXPECT_EQ(plain->getContentSize(), Size(10, 10));
    // The background is stretched to the size chosen for the button, here from 30 × 40 down to 10
    // × 10.
    EXPECT_EQ(plain->getBackgroundSprite()->getContentSize(), Size(10, 10));
    // A content size set directly overrides the preferred size of 10 × 10, and the background
    // follows it.
    plain->setContentSize(Size(15, 15));  // as the game's hit areas grow
    EXPECT_EQ(plain->getBackgroundSprite()->getContentSize(), Size(15, 15));

    ControlButton* titled = ControlButton::create("Prologue", "Arial", 20.0f);
    const Size text = titled->getTitleLabel()->getContentSize();
    // Without a preferred size, a titled button is the text's size plus 48 in width and 24 in
    // height.
    EXPECT_EQ(titled->getContentSize(), Size(text.width + 48.0f, text.height + 24.0f));

    ControlButton* bare = ControlButton::create(nullptr);
    // A null background still gives a button, just one without a picture.
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getBackgroundSprite(), nullptr);
}

// Each event has one bit of its own, from 1 to 256, so a mask is a plain sum: TOUCH_DOWN with
// TOUCH_CANCEL is 1 + 128 = 129. Renumbering the enum would change what stored masks mean, so the
// values are spelled out here.
TEST(ControlEventsTest, BitValuesAreTheOnesLayoutsStore) {
    EXPECT_EQ(static_cast<uint32_t>(Ev::TOUCH_DOWN), 1u);
    EXPECT_EQ(static_cast<uint32_t>(Ev::DRAG_INSIDE), 2u);
    EXPECT_EQ(static_cast<uint32_t>(Ev::DRAG_OUTSIDE), 4u);
    EXPECT_EQ(static_cast<uint32_t>(Ev::DRAG_ENTER), 8u);
    EXPECT_EQ(static_cast<uint32_t>(Ev::DRAG_EXIT), 16u);
    EXPECT_EQ(static_cast<uint32_t>(Ev::TOUCH_UP_INSIDE), 32u);
    EXPECT_EQ(static_cast<uint32_t>(Ev::TOUCH_UP_OUTSIDE), 64u);
    EXPECT_EQ(static_cast<uint32_t>(Ev::TOUCH_CANCEL), 128u);
    EXPECT_EQ(static_cast<uint32_t>(Ev::VALUE_CHANGED), 256u);
}

}  // namespace
}  // namespace engine::uitest
