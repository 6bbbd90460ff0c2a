// The speech balloon's messages: which EXP message a share of the bar picks, keyed
// messages, and how long a message stays.
#include <string>

#include "Common/DataManager.h"
#include "GameItems/SubMessage.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/scene/Scene.h"
#include "game/mainscreen/MainScreenFixture.h"
#include "support/ContentOverlay.h"

namespace balloontest {
namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// An entry picked by share of the bar. The timing names the occasion and the param is the
// percentage at which the message's span begins.
Value expMessage(const char* text, const char* timing, int param) {
    return Value(ValueMap{{"contents", Value(text)},
                          {"showTiming", Value(ValueMap{{"timing", Value(timing)}, {"param", Value(param)}})}});
}

// An entry found by its key; it has no showTiming, so the search for an EXP message has to pass
// over it.
Value keyedMessage(const char* text, const char* key) {
    return Value(ValueMap{{"contents", Value(text)}, {"messageKey", Value(key)}});
}

// Works on a content folder with a single message list, for form "5" and choice 0, so each test
// knows exactly which texts can appear.
class SubMessageTest : public mainscreentest::MainScreenFixture {
protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        // A small content folder: the real forms and balloon layout, messages of the test's own.
        content_.copySample({"gameInfo/AllCharacters.plist", "ccbItems/SubMessage.ccbi"});
        // The order matters, because the first entry that fits wins: "from 33" stands before "from
        // 34" and their spans overlap. The keyed entry and the one with another timing lie between
        // them and the start to be skipped.
        const ValueVector list = {
            keyedMessage("keyed hello", "hello"),        expMessage("from 33", "EXP_PERCENTAGE", 33),
            expMessage("from 34", "EXP_PERCENTAGE", 34), expMessage("another timing", "LEVEL_UP", 0),
            expMessage("from 50", "EXP_PERCENTAGE", 50),
        };
        // The list's key is the form key and the choice joined by an underscore, so it matches the
        // form stored just below.
        content_.write("text/SubMessage.plist", Value(ValueMap{{"5_0", Value(list)}}));

        // Form "5" needs 70 EXP.
        storeForm(5, "5", 0);
        startScene();
        balloon = SubMessageCreator::createUi();
        ASSERT_NE(balloon, nullptr);
        scene->addChild(balloon);
        // Starts hidden, so that a visible balloon is proof that setText() showed it.
        balloon->setVisible(false);
    }

    // The three values belong together: the form's record is looked up by level and key, the
    // message list by key and choice.
    static void storeForm(int level, const char* key, int choice) {
        common::DataManager* data = common::DataManager::getInstance();
        data->setMainCharacterLevel(level);
        data->setMainCharacterKey(Value(key));
        data->setEvolutionChoiced(choice);
    }

    std::string text() const { return balloon->getLabel()->getString(); }

    SubMessage* balloon = nullptr;
    testsupport::ContentOverlay content_;
};

// The share is rounded up to a whole percent before it is compared. With 70 EXP needed, 24 gives
// 34.29, so 35, which the spans starting at 33 and 34 both hold; 25 gives 36, which the span from
// 33 no longer holds.
TEST_F(SubMessageTest, TheFirstExpMessageWhoseSpanHoldsTheRoundedUpShareIsShown) {
    struct Case {
        int exp;
        const char* shown;  // null: nothing is shown
    };
    const Case cases[] = {
        {22, nullptr},    // 31.4 % → 32
        {23, "from 33"},  // 32.9 % → 33
        {24, "from 33"},  // 34.3 % → 35: both 33 and 34 hold it, the first wins
        {25, "from 34"},  // 35.7 % → 36: past 33's span
        {26, nullptr},    // 37.1 % → 38
        {35, "from 50"},  // exactly 50 %
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exp);
        // Drops the hide still pending from the previous case, then hides the balloon and plants a
        // marker text, so that a call that shows nothing leaves both untouched.
        balloon->stopAllActions();
        balloon->setVisible(false);
        balloon->getLabel()->setString("before");
        common::DataManager::getInstance()->setExp(c.exp);
        balloon->setText();
        EXPECT_EQ(text(), c.shown ? c.shown : "before");
        EXPECT_EQ(balloon->isVisible(), c.shown != nullptr);
    }
}

// The second message comes at 10 s. The first one's hide was due at 15 s, so a balloon still
// visible at 24.5 s shows that it was cancelled, and being gone at 25.5 s fits a fresh fifteen
// seconds.
TEST_F(SubMessageTest, AnExpMessageStaysFifteenSecondsAndANewOneGetsItsFullTime) {
    common::DataManager::getInstance()->setExp(24);
    balloon->setText();
    advance(10.0);
    ASSERT_TRUE(balloon->isVisible());
    common::DataManager::getInstance()->setExp(25);
    balloon->setText();
    EXPECT_EQ(text(), "from 34");
    advance(14.5);
    EXPECT_TRUE(balloon->isVisible());  // the first message's hide was cancelled
    advance(1.0);
    EXPECT_FALSE(balloon->isVisible());
}

TEST_F(SubMessageTest, AKeyedMessageShowsTenSecondsEvenWhenItsKeyOrListIsMissing) {
    struct Case {
        const char* what;
        const char* formKey;
        const char* messageKey;
        const char* shown;
    };
    const Case cases[] = {
        {"a key of the list", "5", "hello", "keyed hello"},
        {"a key the list lacks keeps the old text", "5", "tutorial_9", "before"},
        {"a form without a list keeps the old text", "2", "hello", "before"},
        {"no key at all", "5", nullptr, "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeForm(5, c.formKey, 0);
        balloon->stopAllActions();
        balloon->setVisible(false);
        balloon->getLabel()->setString("before");
        // With a key argument the balloon is shown whether or not a text is found, even for a null
        // key. Only the text depends on the lookup; on a miss the marker stays.
        balloon->setText(c.messageKey);
        EXPECT_EQ(text(), c.shown);
        EXPECT_TRUE(balloon->isVisible());
        // Checks at 9.5 s and 10.5 s bracket the ten seconds.
        advance(9.5);
        EXPECT_TRUE(balloon->isVisible());
        advance(1.0);
        EXPECT_FALSE(balloon->isVisible());
    }
}

// Two different lacks lead to the same hidden balloon, and the log tells them apart: without a
// record the share cannot be worked out, and without a list there is nothing to pick from.
TEST_F(SubMessageTest, AFormWithoutARecordOrListShowsNoExpMessage) {
    struct Case {
        const char* what;
        int level;
        const char* formKey;
        int exp;
        bool hasRecord;
    };
    // 14 of 40 is exactly 35 %, inside the span of "from 33". So the first row stays hidden for
    // want of a list and not because of its share.
    const Case cases[] = {
        {"a record without a list", 2, "2", 14, true},  // 35 % of 40, a share "5_0" would show
        {"no record for the stored level and key", 5, "2", 24, false},
        {"no record at all", 5, "no-such-form", 24, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeForm(c.level, c.formKey, 0);
        common::DataManager::getInstance()->setExp(c.exp);
        // The log lines are checked per row, so those of the row before must go.
        engine::Log::clearCaptured();
        balloon->setText();
        EXPECT_FALSE(balloon->isVisible());
        EXPECT_EQ(logged("the form has no evolution need"), !c.hasRecord);
        EXPECT_EQ(logged("現在の経験値:"), c.hasRecord) << "the share is looked up only with a record";
    }
}

TEST_F(SubMessageTest, TheListKeyJoinsTheFormKeyAndTheChoice) {
    storeForm(1, "1", 0);
    EXPECT_EQ(SubMessage::messageListKey(), "1_0");
    storeForm(3, "3b", 1);
    EXPECT_EQ(SubMessage::messageListKey(), "3b_1");
    // A stored key longer than the game's buffer is cut, not overrun.
    storeForm(3, std::string(80, 'k').c_str(), 1);
    // The 80 letters with "_1" would make 82 characters; 49 remain, so the choice at the end is
    // lost with the rest.
    EXPECT_EQ(SubMessage::messageListKey().size(), 49u);
}

// The box and the label are bound from the layout file, so a renamed node there would show up here
// as a null.
TEST_F(SubMessageTest, TheLayoutGivesTheBalloonItsBoxAndLabel) {
    EXPECT_NE(balloon->getSubMessageBox(), nullptr);
    EXPECT_NE(balloon->getLabel(), nullptr);
    EXPECT_FLOAT_EQ(balloon->getLabel()->getLineHeight(), SubMessage::kLineHeight);
    EXPECT_TRUE(logged("SubMessage::init"));
}

}  // namespace
}  // namespace balloontest
