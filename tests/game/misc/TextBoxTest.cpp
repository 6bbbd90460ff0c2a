/*
 * Plays short conversations written by the test itself and follows each from opening to its end
 * notice. The fixture writes the talk file, starts the main screen, then records the tag carried
 * by each end notice. Tests move between states with taps and advanced time, so the exact waits
 * matter: glyphs appear 0.08 seconds apart, and sounds hold the text back for 0.4 seconds. One
 * plain test checks the glyph layout without a box.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "Common/DataManager.h"
#include "TextBox/TalkCharacterSprite.h"
#include "TextBox/TextBox.h"
#include "TextBox/TextBoxLine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "game/dialogs/DialogFixture.h"
#include "support/ContentOverlay.h"

namespace dialogtest {
namespace {

using engine::Value;
using engine::ValueMap;

// Builds a map keyed "1", "2" and so on, in the order given: entries {a, b} become "1" for a and
// "2" for b. Conversation lines and sound lists both use this shape. No entries give an empty map.
ValueMap numbered(std::vector<ValueMap> entries) {
    ValueMap map;
    for (std::size_t i = 0; i < entries.size(); ++i) map[std::to_string(i + 1)] = Value(entries[i]);
    return map;
}

// Nests the name as ses, "1", play. The name has neither folder nor extension: "mail" is expected
// to play Sounds/mail.mp3.
ValueMap playsEffect(const char* name) { return {{"ses", Value(numbered({{{"play", Value(name)}}}))}}; }

// An action left null puts no key in the map at all, which differs from storing an empty string.
ValueMap side(int id, const char* startAction = nullptr, const char* endAction = nullptr) {
    ValueMap map{{"characterId", Value(id)}};
    if (startAction) map["startActionCd"] = Value(startAction);
    if (endAction) map["endActionCd"] = Value(endAction);
    return map;
}

class TextBoxTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        audio = engine::RecordingAudioBackend::install();
        // The talks are written before the main screen starts, so whatever reads the file from
        // then on finds these.
        writeTalks();
        startMainScreen();
        // An end notice without an object is recorded as -1, so a test can tell a plain end from
        // one that carries a node.
        engine::NotificationCenter::getInstance()->addObserver(
            observer_.get(), TextBox::kEndNotice, [this](engine::Ref* object) {
                endTags.push_back(object ? static_cast<engine::Node*>(object)->getTag() : -1);
            });
    }

    // The sample content with a conversation file of our own.
    void writeTalks() {
        content_.copySample({"ccbItems", "ccbResources", "gameInfo"});
        const ValueMap talks{
            {"two_lines",
             Value(numbered(
                 {{{"contents", Value("abc")}, {"talkCharacterId", Value(101)}, {"leftCharacter", Value(side(101))}},
                  {{"contents", Value("de")}, {"talkCharacterId", Value(101)}}}))},
            {"with_sounds", Value(numbered({{{"contents", Value("a")},
                                             {"startSounds", Value(playsEffect("mail"))},
                                             {"endSounds", Value(playsEffect("dooropen"))}},
                                            {{"contents", Value("b")}}}))},
            {"fade_out_last", Value(numbered({{{"contents", Value("a")},
                                               {"talkCharacterId", Value(9)},
                                               {"leftCharacter", Value(side(9, nullptr, "FadeOut"))}}}))},
            {"stage_1_tesvani_entrance_1", Value(numbered({{{"contents", Value("a")}}}))},
            {"error_text", Value(numbered({{{"contents", Value("?")}}}))},
        };
        // Written after the sample folders are copied, so these talks are the ones that stand.
        content_.write(TextBox::kTalkFile, Value(talks));
    }

    TextBox* open(const char* key) {
        TextBox* box = TextBoxCreator::createLayer(key);
        // ASSERT_NE cannot be used in a function that returns a value, so a null box is recorded
        // as a failure and show() is skipped.
        EXPECT_NE(box, nullptr);
        if (box) box->show();
        return box;
    }
    static int shownGlyphs(TextBox* box) {
        int shown = 0;
        // There is one label per glyph, and a glyph counts as shown only at full opacity.
        for (engine::Node* label : box->getTalkLabels()->getChildren()) shown += label->getOpacity() == 255;
        return shown;
    }
    static void tap(TextBox* box) { box->onTap(nullptr, engine::ControlEvent::TOUCH_UP_INSIDE); }
    int effectsPlayed(const std::string& path) const {
        int n = 0;
        for (const auto& call : audio->callsOf(engine::AudioOp::PlayEffect)) n += call.path == path;
        return n;
    }

    engine::RecordingAudioBackend* audio = nullptr;
    std::vector<int> endTags;
    testsupport::ContentOverlay content_;
    engine::RefPtr<engine::Node> observer_{engine::Node::create()};
};

TEST(TextBoxLineTest, GlyphsFillRowsOf21AndLineBreaksOpenRowsOnlyAfterTheirStart) {
    const auto plain = TextBoxLine::layout(std::string(45, 'x'));
    // Glyph i stands in column i % 21 and row i / 21, with 20 points per column and 26 per row.
    // Glyph 44 is in row 2, column 2, which gives (40, -52).
    ASSERT_EQ(plain.size(), 45u);
    EXPECT_EQ(plain[0].position, engine::Vec2(0, 0));
    EXPECT_EQ(plain[20].position, engine::Vec2(400, 0));
    EXPECT_EQ(plain[21].position, engine::Vec2(0, -26));
    EXPECT_EQ(plain[42].position, engine::Vec2(0, -52));
    EXPECT_EQ(plain[44].position, engine::Vec2(40, -52));

    // "\n" as the first glyph of a row stays in it; after two glyphs it ends the row.
    const auto breaks = TextBoxLine::layout("\nab\ncあ");
    // Line breaks count as glyphs, and あ is one glyph although it takes several bytes. The first
    // break fills column 0, so the a after it stands at x 20; the second ends the row, so c opens
    // the next at x 0.
    ASSERT_EQ(breaks.size(), 6u);
    EXPECT_EQ(breaks[1].position, engine::Vec2(20, 0));
    EXPECT_EQ(breaks[4].position, engine::Vec2(0, -26));
    EXPECT_EQ(breaks[5].text, "あ");
    EXPECT_EQ(breaks[5].position, engine::Vec2(20, -26));
}

TEST_F(TextBoxTest, TypesEveryEightyMillisecondsATapShowsAllTheNextEndsTheLineAndTheLastCloses) {
    TextBox* box = open("two_lines");
    EXPECT_EQ(box->getLineCount(), 2);
    EXPECT_EQ(box->getGlyphCount(), 3);
    // A character stands in its side node under its own id as the tag.
    auto* speaker = dynamic_cast<TalkCharacterSprite*>(box->getSide("leftCharacter")->getChildByTag(101));
    ASSERT_NE(speaker, nullptr);
    EXPECT_EQ(speaker->getColor(), engine::Color3B(255, 255, 255));
    // The first glyph is due at 0.08 and the second at 0.16, so exactly one is out at 0.1.
    advance(0.1);
    EXPECT_EQ(shownGlyphs(box), 1);
    tap(box);
    EXPECT_EQ(shownGlyphs(box), 3);
    EXPECT_TRUE(box->isTypingDone());
    EXPECT_TRUE(box->getTextArrow()->isVisible());
    tap(box);
    EXPECT_EQ(box->getLineNumber(), 2);
    EXPECT_EQ(box->getGlyphCount(), 2);
    // The two glyphs need 0.16 seconds, so this line finishes typing without a tap.
    advance(0.3);
    EXPECT_EQ(shownGlyphs(box), 2);
    EXPECT_TRUE(box->isTypingDone());
    // Cleared right before the closing tap, so the comparison covers the close alone: the notice,
    // then the key of the talk.
    clearPosts();
    tap(box);
    EXPECT_THAT(posts, ::testing::ElementsAre("text_box_end", "two_lines"));
    EXPECT_THAT(endTags, ::testing::ElementsAre(-1));
    // The box is gone by the end of this frame, so the pointer must not be used below.
    frames(1);
    EXPECT_TRUE(engine::Log::capturedContains("TextBox::~TextBox"));
}

TEST_F(TextBoxTest, SoundsThatPlayDelayTheTextByFourTenths) {
    TextBox* box = open("with_sounds");
    EXPECT_EQ(effectsPlayed("Sounds/mail.mp3"), 1);
    advance(0.3);
    EXPECT_EQ(shownGlyphs(box), 0);  // held back by the start sounds
    // 0.55 seconds have now passed: the 0.4 second hold plus one step of 0.08 is over.
    advance(0.25);
    EXPECT_EQ(shownGlyphs(box), 1);
    tap(box);  // ends line 1; its end sound holds the next line back
    EXPECT_EQ(effectsPlayed("Sounds/dooropen.mp3"), 1);
    EXPECT_TRUE(box->isBusy());
    advance(0.3);
    EXPECT_EQ(shownGlyphs(box), 0);
    advance(0.25);
    EXPECT_EQ(shownGlyphs(box), 1);
    EXPECT_FALSE(box->isBusy());
}

TEST_F(TextBoxTest, ALastLineWithAnEndActionClosesAtTheTapAfterItsFade) {
    TextBox* box = open("fade_out_last");
    // Enough for the single glyph, so the next tap ends the line instead of completing its text.
    advance(0.2);
    ASSERT_TRUE(box->isTypingDone());
    clearPosts();
    tap(box);
    EXPECT_TRUE(posts.empty());
    EXPECT_TRUE(box->isBusy());
    tap(box);  // during the fade: ignored
    EXPECT_TRUE(posts.empty());
    // The end of the fade makes the box ready to close but does not close it; that takes one more
    // tap.
    advance(0.45);
    EXPECT_TRUE(box->isCloseReady());
    tap(box);
    EXPECT_THAT(posts, ::testing::ElementsAre("text_box_end", "fade_out_last"));
}

TEST_F(TextBoxTest, EndsCarryATaggedNodeForTheTwoEntranceTalksAndAMissingKeyPlaysTheErrorText) {
    TextBox* entrance = open("stage_1_tesvani_entrance_1");
    // Hiding the box directly posts the end notice too, without a tap.
    entrance->hide();
    EXPECT_THAT(endTags, ::testing::ElementsAre(1));
    TextBox* missing = open("no_such_talk");
    // The box takes over the key of the talk it really plays, so its end notice names error_text
    // and not the key asked for.
    EXPECT_EQ(missing->getTalkKey(), "error_text");
    EXPECT_EQ(missing->getGlyphCount(), 1);
    clearPosts();
    missing->hide();
    EXPECT_THAT(posts, ::testing::ElementsAre("text_box_end", "error_text"));
}

TEST_F(TextBoxTest, TheConversationItPlaysIsStoredAsAnOpenedStory) {
    struct Case {
        const char* asked;
        const char* stored;  // the key played: a missing one plays the error text
    };
    auto* data = common::DataManager::getInstance();
    for (const Case& c : {Case{"two_lines", "two_lines"}, Case{"no_such_talk", "error_text"}}) {
        SCOPED_TRACE(c.asked);
        // The flag must be unset beforehand, or the check after opening would prove nothing. The
        // two cases store different keys, so the first cannot satisfy the second.
        ASSERT_FALSE(data->openedStory(c.stored));
        TextBox* box = open(c.asked);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(data->openedStory(c.stored));
        box->hide();
    }
    EXPECT_FALSE(data->openedStory("no_such_talk"));
}

TEST_F(TextBoxTest, EndingTimelinesShowTheirTextAndTheTapAfterTheFinalFadeCloses) {
    TextBox* box = open("stage_1_tesvani_entrance_1");
    // Lets the one glyph finish, so the tap below is not used up on completing the text.
    advance(0.2);
    // Reports the end of a timeline by hand instead of playing it. The name ending7b picks text 2,
    // which exists from here on but stays hidden until a tap.
    box->completedAnimationSequenceNamed("ending7b");
    ASSERT_NE(box->getEndingText(2), nullptr);
    EXPECT_FALSE(box->getEndingText(2)->isVisible());
    tap(box);
    EXPECT_TRUE(box->getEndingText(2)->isVisible());
    EXPECT_FALSE(box->getEndingText(1)->isVisible());
    EXPECT_TRUE(box->isBusy());
    tap(box);  // busy: ignored
    clearPosts();
    // The end of this timeline is what lets a tap close the box again; the tap before it was
    // ignored.
    box->completedAnimationSequenceNamed("finBlackFadeOut");
    tap(box);
    EXPECT_THAT(posts, ::testing::ElementsAre("text_box_end", "stage_1_tesvani_entrance_1"));
    frames(1);
    EXPECT_TRUE(engine::Log::capturedContains("TextBox::~TextBox"));
}

}  // namespace
}  // namespace dialogtest
