/*
 * Drives one edit box by touches and by its typing calls, then compares what its delegate heard
 * with an expected list. The delegate appends one entry per callback to a log in the fixture, so
 * the order of entries is the order of the calls. The fixture builds the box, its delegate and the
 * log afresh for each test, and the box joins the running scene last, fully set up.
 */
#include <gmock/gmock.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/UiTestSupport.h"

namespace engine::uitest {
namespace {

using ::testing::ElementsAre;

// Records what the box says, with the box's text at that moment.
class RecordingDelegate : public Ref, public ui::EditBoxDelegate {
public:
    // The object is autoreleased, so whoever needs it beyond the next pool drain must hold a
    // reference. The log is only borrowed and has to outlive the delegate.
    static RecordingDelegate* create(std::vector<std::string>* log) {
        auto* d = new RecordingDelegate();
        d->log_ = log;
        d->autorelease();
        return d;
    }
    void editBoxEditingDidBegin(ui::EditBox* box) override { log_->push_back(std::string("begin:") + box->getText()); }
    void editBoxEditingDidEnd(ui::EditBox* box) override { log_->push_back(std::string("end:") + box->getText()); }
    void editBoxTextChanged(ui::EditBox*, const std::string& text) override { log_->push_back("changed:" + text); }
    void editBoxReturn(ui::EditBox* box) override { log_->push_back(std::string("return:") + box->getText()); }

private:
    std::vector<std::string>* log_ = nullptr;
};

// The campaign-code field: 417 × 79 centred at (320, 500).
class EditBoxTest : public UiTest {
public:
    void TearDown() override {
        // Let go before the base class resets the process; the member's own destructor would run
        // only after that reset.
        keepDelegate.reset();
        UiTest::TearDown();
    }
    void SetUp() override {
        UiTest::SetUp();
        box = ui::EditBox::create(Size(417, 79), ui::Scale9Sprite::createWithSpriteFrame(frame("form", 30, 30)));
        box->setFont("HiraKaku-W3", 32);
        box->setFontColor(Color3B(0, 0, 0));
        box->setReturnType(ui::EditBox::KeyboardReturnType::DONE);
        box->setInputMode(ui::EditBox::InputMode::SINGLE_LINE);
        box->setPlaceHolder("code");
        box->setPlaceholderFontSize(32);
        box->setPlaceholderFontColor(Color3B(200, 200, 200));
        delegate = RecordingDelegate::create(&said);
        // The box does not keep its delegate alive, so without this reference the delegate would
        // go with the next pool drain.
        keepDelegate = delegate;
        box->setDelegate(delegate);
        box->setPosition(320, 500);
        scene->addChild(box);
    }
    ui::EditBox* box = nullptr;
    RecordingDelegate* delegate = nullptr;
    RefPtr<RecordingDelegate> keepDelegate;  // the owning dialog's part
    std::vector<std::string> said;
};

TEST_F(EditBoxTest, TapTypeAndReturn) {
    tap(Vec2(320, 500));
    EXPECT_TRUE(box->isEditing());
    EXPECT_EQ(ui::EditBox::getFocused(), box);
    box->insertText("ab");
    box->insertText("c");
    box->deleteBackward();
    box->pressReturn();
    // Deleting reports a change just as typing does, which is why "changed:ab" comes twice. The
    // return is reported before the end of editing.
    EXPECT_THAT(said, ElementsAre("begin:", "changed:ab", "changed:abc", "changed:ab", "return:ab", "end:ab"));
    EXPECT_STREQ(box->getText(), "ab");
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(ui::EditBox::getFocused(), nullptr);
}

TEST_F(EditBoxTest, EachCallbackCanComeOnItsOwn) {
    box->openKeyboard();
    box->closeKeyboard();
    EXPECT_THAT(said, ElementsAre("begin:", "end:")) << "closing without the return key reports no return";
    box->insertText("ignored");
    EXPECT_STREQ(box->getText(), "") << "no typing while the keyboard is closed";
}

TEST_F(EditBoxTest, SingleLineTreatsALineBreakAsReturnAndMaxLengthCountsCharacters) {
    box->setMaxLength(4);
    box->openKeyboard();
    box->insertText("例：Fe");
    // The box already holds its four characters (eight bytes in UTF-8), so "rn" adds nothing and
    // reports no change. The line break still acts as return, and "more" is dropped after it.
    box->insertText("rn\nmore");
    EXPECT_STREQ(box->getText(), "例：Fe");
    EXPECT_THAT(said, ElementsAre("begin:", "changed:例：Fe", "return:例：Fe", "end:例：Fe"));
    box->openKeyboard();
    box->deleteBackward();
    EXPECT_STREQ(box->getText(), "例：F") << "one whole character removed";
}

TEST_F(EditBoxTest, PlaceholderShowsWhileEmpty) {
    EXPECT_EQ(box->getTextLabel()->getString(), "code");
    EXPECT_EQ(box->getTextLabel()->getTextColor(), Color4B(200, 200, 200, 255));
    box->setText("abc1234");
    EXPECT_EQ(box->getTextLabel()->getString(), "abc1234");
    EXPECT_EQ(box->getTextLabel()->getTextColor(), Color4B(0, 0, 0, 255));
    EXPECT_EQ(box->getBackground()->getContentSize(), Size(417, 79)) << "the background fills the box";
}

TEST_F(EditBoxTest, AFreedDelegateIsNotCalledAndDisabledBoxesDoNotOpen) {
    // The fixture still holds the first delegate, so only this second one dies in the drain.
    box->setDelegate(RecordingDelegate::create(&said));
    AutoreleasePool::drain();  // the new delegate dies
    box->openKeyboard();
    box->insertText("x");
    box->pressReturn();
    EXPECT_TRUE(said.empty());
    EXPECT_EQ(box->getDelegate(), nullptr);

    box->setEnabled(false);
    tap(Vec2(320, 500));
    EXPECT_FALSE(box->isEditing());
}

TEST_F(EditBoxTest, LeavingTheStageEndsEditingQuietly) {
    box->openKeyboard();
    box->removeFromParent();
    EXPECT_EQ(ui::EditBox::getFocused(), nullptr);
    // The delegate is still alive here, so the lack of an "end:" entry comes from the removal
    // itself.
    EXPECT_THAT(said, ElementsAre("begin:"));
}

}  // namespace
}  // namespace engine::uitest
