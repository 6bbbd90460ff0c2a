// What a line does to the talk characters and name plates: sticky flags, speakers and
// listeners, slots by number of characters and by window height, the box position, the
// name plates and the wait after actions.
#include <gmock/gmock.h>

#include "Common/Character.h"
#include "Common/DataManager.h"
#include "Common/LayoutCharacter.h"
#include "Common/LayoutTypewriter.h"
#include "Common/TypewriterCast.h"
#include "Common/TypewriterLayer.h"
#include "engine/scene/Layer.h"
#include "game/conversation/ConversationFixture.h"

namespace conversationtest {
namespace {

using Typewriter::TypewriterCast;

// These numbers go into the scripts as "position" and also into the lookups by character(), so
// both sides have to agree. Position 3 serves below as one that does not exist.
constexpr int kLeft = 0;
constexpr int kRight = 1;
constexpr int kCenter = 2;

class ConversationCastTest : public ConversationFixture {
protected:
    // Steps 120 frames (2 s), enough for the first line's text to start when the line has no start
    // action. The assertion leaves only this method, so a test goes on after a failed start; the
    // OnStage getters then report the missing conversation.
    void start(const engine::ValueMap& talkScript) {
        useScripts({{"talk", value(talkScript)}});
        ASSERT_NE(play("talk"), nullptr);
        frames(120);
    }
    // Touches until the next line's text has started.
    void nextLine() {
        // Waits for the count to grow instead of touching a fixed number of times, because one
        // touch may only complete the current text and another is needed to move on. It gives up
        // silently after 600 frames (10 s), so the caller's own checks must notice that the line
        // never came.
        const int started = countCalls("lineStart attached");
        for (int i = 0; i < 600 && countCalls("lineStart attached") == started; ++i) {
            if (talkOnStage()->isTouchEnabled()) touch();
            frames(1);
        }
    }
    // False for a hidden character as well as for one that does not exist, so a false result does
    // not tell which.
    bool shows(int position, int type) const {
        common::Character* c = character(position, type);
        return c && c->isVisible();
    }
    // The visible name plates' tags.
    std::vector<int> plates() const {
        std::vector<int> tags;
        for (engine::Node* plate : boxOnStage()->getName()->getChildren())
            if (plate->isVisible()) tags.push_back(plate->getTag());
        return tags;
    }
    bool nameBoxShown() const { return boxOnStage()->getTextboxName()->isVisible(); }
};

TEST_F(ConversationCastTest, VisibleAndNameFlagsLastUntilALineChangesThem) {
    const engine::ValueMap hati = entry(kLeft, 1);
    const engine::ValueMap rufus = entry(kRight, 2);
    start(script(
        {line("1", {{"character", value(hati)}}),
         line("2", {{"visibleFlag", value(false)}, {"nameFlag", value(true)}, {"character", value(hati)}}),
         line("3", {{"character", value(rufus)}}), line("4", {{"nameFlag", value(false)}, {"character", value(hati)}}),
         line("5", {{"visibleFlag", value(true)}, {"character", value(rufus)}}), line("6")},
        {1, 2}));
    struct Expect {
        bool hati;
        bool rufus;
        std::vector<int> plates;
        bool nameBox;
    };
    // A plate's tag is 200 plus the character type, so Hati (1) has 201 and Rufus (2) has 202.
    // Plate 200 belongs to no character.
    const Expect expected[] = {
        {false, false, {}, false},   // nothing set yet: no characters, no plates
        {true, false, {201}, true},  // both flags set by the line
        {false, true, {202}, true},  // kept from line 2
        {true, false, {}, false},    // the name flag off leaves no plate of the last speaker
        {false, false, {}, false},   // characters hidden again
        {false, false, {}, false},   // kept
    };
    for (std::size_t n = 0; n < std::size(expected); ++n) {
        SCOPED_TRACE(n + 1);
        if (n > 0) nextLine();
        EXPECT_EQ(talkOnStage()->getLineNumber(), static_cast<int>(n + 1));
        EXPECT_EQ(shows(kLeft, 1), expected[n].hati);
        EXPECT_EQ(shows(kRight, 2), expected[n].rufus);
        EXPECT_EQ(plates(), expected[n].plates);
        EXPECT_EQ(nameBoxShown(), expected[n].nameBox);
    }
}

TEST_F(ConversationCastTest, NamePlatesFollowTheSpeakerOrShowThePlateWithoutACharacter) {
    // The second speaker has type 5 and would get plate 205; "nameNoneFlag" selects plate 200
    // instead. The third line has no speaker: plate 200 stays visible itself, but the box around
    // it is hidden, which is why both are checked.
    start(
        script({line("speaker",
                     {{"visibleFlag", value(false)}, {"nameFlag", value(true)}, {"character", value(entry(kLeft, 1))}}),
                line("nobody named", {{"character", value(entry(kRight, 5, 0, 0, {{"nameNoneFlag", value(true)}}))}}),
                line("no character"),
                line("partner only", {{"partner01", value(entry(kLeft, 1, 0, 0, {{"nameNoneFlag", value(true)}}))}})},
               {1, 5}));
    EXPECT_EQ(plates(), std::vector<int>{201});
    EXPECT_TRUE(nameBoxShown());
    nextLine();
    EXPECT_EQ(plates(), std::vector<int>{200});
    EXPECT_TRUE(nameBoxShown());
    nextLine();
    EXPECT_EQ(plates(), std::vector<int>{200});
    EXPECT_FALSE(nameBoxShown());
    EXPECT_TRUE(logged("TypewriterLayer::_nameFlag"));
    nextLine();  // a partner's "nameNoneFlag" is never read
    EXPECT_EQ(plates(), std::vector<int>{200});
    EXPECT_FALSE(nameBoxShown());
    EXPECT_TRUE(shows(kLeft, 1));
}

TEST_F(ConversationCastTest, SpeakersComeForwardInFullColourAndListenersStayBackInGrey) {
    start(
        script({line("Hati speaks", {{"visibleFlag", value(false)},
                                     {"character", value(entry(kLeft, 1))},
                                     {"partner01", value(entry(kRight, 2))}}),
                line("Rufus speaks", {{"character", value(entry(kRight, 2))}, {"partner01", value(entry(kLeft, 1))}})},
               {1, 2}));
    auto colourOf = [](common::Character* c) { return c->getLayoutCharacter()->getBody()->getColor(); };
    // Both pointers are fetched once and used again after the next line, so the test relies on the
    // characters being kept and restyled from line to line, not created anew.
    common::Character* hati = character(kLeft, 1);
    common::Character* rufus = character(kRight, 2);
    ASSERT_TRUE(hati && rufus);
    EXPECT_EQ(hati->getLocalZOrder(), TypewriterCast::kSpeakingZOrder);
    EXPECT_EQ(colourOf(hati), engine::Color3B(255, 255, 255));
    EXPECT_EQ(rufus->getLocalZOrder(), TypewriterCast::kListeningZOrder);
    // 166 of 255 is about 65 percent brightness in each channel, so a listener is darkened evenly
    // without a change of hue.
    EXPECT_EQ(colourOf(rufus), engine::Color3B(166, 166, 166));
    nextLine();
    EXPECT_EQ(rufus->getLocalZOrder(), TypewriterCast::kSpeakingZOrder);
    EXPECT_EQ(colourOf(rufus), engine::Color3B(255, 255, 255));
    EXPECT_EQ(hati->getLocalZOrder(), TypewriterCast::kListeningZOrder);
    EXPECT_EQ(colourOf(hati), engine::Color3B(166, 166, 166));
}

TEST_F(ConversationCastTest, CharactersStandInSlotsByTheirNumber) {
    struct Case {
        std::vector<int> types;
        std::vector<std::pair<int, int>> placed;  // (position, type)
    };
    // The order in "characterDic" decides the slot, not the type: the first goes left, the second
    // right, and the third and later ones to the centre. With {3, 1, 2, 4}, types 2 and 4 share
    // the centre and are told apart by type alone.
    const Case cases[] = {
        {{3}, {{kLeft, 3}}},
        {{3, 1}, {{kLeft, 3}, {kRight, 1}}},
        {{3, 1, 2}, {{kLeft, 3}, {kRight, 1}, {kCenter, 2}}},
        {{3, 1, 2, 4}, {{kLeft, 3}, {kRight, 1}, {kCenter, 2}, {kCenter, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.types.size());
        start(script({line("x")}, c.types));
        for (const auto& [position, type] : c.placed) {
            common::Character* placed = character(position, type);
            ASSERT_NE(placed, nullptr) << position << " " << type;
            EXPECT_EQ(placed->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
            EXPECT_EQ(placed->getPosition(), engine::Vec2(0.0f, 0.0f));
        }
        std::vector<int> plates;
        for (engine::Node* plate : boxOnStage()->getName()->getChildren()) plates.push_back(plate->getTag());
        // One plate for each character plus plate 200, which comes first: four characters give
        // five plates.
        EXPECT_EQ(plates.size(), c.types.size() + 1);
        EXPECT_EQ(plates.front(), 200);
        // The conversation has to be gone before the next pass, because all of them are added to
        // the same scene under the same tag and talk() could find the old one.
        ASSERT_TRUE(playToEnd());
    }
}

TEST_F(ConversationCastTest, TheSlotsHeightFollowsTheWindowHeight) {
    // The height does not simply fall with the window: 930 gives 30, but the smaller 850 gives 60.
    // The values cover separate cases and cannot be interpolated.
    const std::pair<float, float> cases[] = {{1136.0f, 190.0f}, {1000.0f, 100.0f}, {930.0f, 30.0f}, {850.0f, 60.0f}};
    for (const auto& [window, slot] : cases) {
        SCOPED_TRACE(window);
        EXPECT_FLOAT_EQ(TypewriterCast::slotHeightFor(window), slot);
    }
    // Has to precede start(), which creates the scene and lays out the box for the window it
    // finds.
    useWindowHeight(1000.0f);
    start(script({line("x")}, {1}));
    for (engine::Layer* s : {boxOnStage()->getLeftSlot(), boxOnStage()->getCenterSlot(), boxOnStage()->getRightSlot()})
        EXPECT_FLOAT_EQ(s->getPositionY(), 100.0f);
    EXPECT_TRUE(logged("roomPointY:100.000000"));
}

TEST_F(ConversationCastTest, TheBoxSitsAboveTheAdvertisingUnlessItWasRemoved) {
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed);
        // Set before the conversation is created, so that the box is placed with the flag already
        // in force: y = 110 with advertising, 0 without.
        common::DataManager::getInstance()->setAdDeleted(removed);
        start(script({line("x")}));
        EXPECT_EQ(boxOnStage()->getPosition(), engine::Vec2(0.0f, removed ? 0.0f : 110.0f));
        EXPECT_EQ(boxOnStage()->getLocalZOrder(), Typewriter::TypewriterLayer::kBoxZOrder);
        ASSERT_TRUE(playToEnd());
    }
}

TEST_F(ConversationCastTest, ActionsHoldTouchForHalfASecondWhateverTheyShow) {
    // Action 5 returns a movement from run() and action 16 returns none, yet the wait has to be
    // the same for both.
    for (const int action : {5, 16}) {
        SCOPED_TRACE(action);
        // The owner keeps its records across passes; without this the first pass's "lineStart
        // attached" would break the zero count in the second.
        owner->calls.clear();
        start(
            script({line("ab", {{"visibleFlag", value(false)}, {"character", value(entry(kLeft, 1, action, action))}}),
                    line("c")},
                   {1}));
        // The start action holds the text back for 0.5 s.
        EXPECT_EQ(countCalls("lineStart attached"), 0);
        EXPECT_FALSE(talkOnStage()->isTouchEnabled());
        // Touch is off here, so this tap must be lost; if it were stored, the text would start
        // early or be skipped.
        touch();
        // The text starts on frame 150 after play(): 120 frames in start(), these 29, and the one
        // below. The last 30 are the half second of the action, so a change to the 120 in start()
        // breaks this test.
        frames(29);
        EXPECT_EQ(countCalls("lineStart attached"), 0);
        frames(1);
        EXPECT_EQ(countCalls("lineStart attached"), 1);
        EXPECT_TRUE(talkOnStage()->isTouchEnabled());
        // The end action holds touch for 0.5 s after the text has ended.
        touch();
        EXPECT_FALSE(talkOnStage()->isTouchEnabled());
        // A tap during the hold must not bring on line "c", so the count stays at one.
        touch();
        EXPECT_EQ(countCalls("lineStart attached"), 1);
        frames(30);
        EXPECT_TRUE(talkOnStage()->isTouchEnabled());
        EXPECT_EQ(countCalls("lineEnd attached"), 1);
        ASSERT_TRUE(playToEnd());
    }
}

TEST_F(ConversationCastTest, AnUnknownPositionChangesNothingAndPosition2MovesTheCentreForGood) {
    start(script({line("1", {{"visibleFlag", value(false)}, {"character", value(entry(3, 1, 5, 5))}}),
                  line("2", {{"character", value(entry(kCenter, 2, 0, 0, {{"position2", value(0)}}))}}),
                  line("3", {{"character", value(entry(kCenter, 2))}}),
                  line("4", {{"character", value(entry(kCenter, 2, 0, 0, {{"position2", value(1)}}))}})},
                 {1, 3, 2}));
    EXPECT_TRUE(logged("__creatCharacter posTag couldn't be found"));
    EXPECT_FALSE(shows(kLeft, 1));
    EXPECT_TRUE(talkOnStage()->isTouchEnabled());  // its actions were not recorded
    const float left = boxOnStage()->getLeftSlot()->getPositionX();
    const float right = boxOnStage()->getRightSlot()->getPositionX();
    // The centre must start away from the left, or the later equality would hold without any move.
    ASSERT_NE(boxOnStage()->getCenterSlot()->getPositionX(), left);
    nextLine();
    EXPECT_FLOAT_EQ(boxOnStage()->getCenterSlot()->getPositionX(), left);
    nextLine();
    EXPECT_FLOAT_EQ(boxOnStage()->getCenterSlot()->getPositionX(), left);
    nextLine();
    EXPECT_FLOAT_EQ(boxOnStage()->getCenterSlot()->getPositionX(), right);
}

TEST_F(ConversationCastTest, AnEntryDressesThePartsItNamesAndHidesAbsentExtras) {
    // Two rules are mixed here. A part with a name follows its flag, so Me shows and Kuchi hides
    // although both are named; the Etc extras go by their own key, so Etc03, which is absent,
    // hides.
    const Fields dressed{{"illustTypeMe", value("hati_me_smile.png")},
                         {"illustTypeMeFlag", value(true)},
                         {"illustTypeKuchi", value("hati_kuchi_open.png")},
                         {"illustTypeKuchiFlag", value(false)},
                         {"illustTypeEtc01", value(true)},
                         {"illustTypeEtc02", value(true)}};
    start(script({line("1", {{"visibleFlag", value(false)}, {"character", value(entry(kLeft, 1, 0, 0, dressed))}}),
                  line("2", {{"character", value(entry(kLeft, 1, 0, 0, {{"illustTypeEtc02", value(true)}}))}})},
                 {1}));
    LayoutCharacter* parts = characterOnStage(kLeft, 1)->getLayoutCharacter();
    EXPECT_TRUE(parts->getMe()->isVisible());
    EXPECT_FALSE(parts->getKuchi()->isVisible());
    EXPECT_TRUE(parts->getEtc01()->isVisible());
    EXPECT_TRUE(parts->getEtc02()->isVisible());
    EXPECT_FALSE(parts->getEtc03()->isVisible());
    nextLine();
    EXPECT_FALSE(parts->getEtc01()->isVisible());  // absent: hidden
    EXPECT_TRUE(parts->getEtc02()->isVisible());
    EXPECT_FALSE(parts->getKuchi()->isVisible());  // no name: left as it was
}

}  // namespace
}  // namespace conversationtest
