// The conversation player's course: creation, the opening, touches that finish and start
// lines, the in-between fade, skipping, closing and the end code handed back.
#include <gmock/gmock.h>

#include "Common/LayoutTypewriter.h"
#include "Common/TypewriterLayer.h"
#include "Common/TypewriterSprite.h"
#include "engine/base/UserDefault.h"
#include "engine/scene/LayerColor.h"
#include "game/conversation/ConversationFixture.h"

namespace conversationtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Typewriter::TypewriterLayer;

// Time is counted in frames of 1/60 s, so 90 frames are 1.5 s. The handlers leave their names in
// owner->calls, which lets a test check both the number and the order of the callbacks.
class ConversationFlowTest : public ConversationFixture {
protected:
    // One character (so lines type), three lines of three letters.
    void SetUp() override {
        ConversationFixture::SetUp();
        const engine::ValueMap talk = script({line("abc"), line("def"), line("ghi")}, {1});
        engine::ValueMap faded = script(
            {line("abc", {{"fadeFlag", value(true)}}), line("def"), line("ghi", {{"fadeFlag", value(true)}})}, {1});
        engine::ValueMap sounding = script({line("abc", {{"soundEnd", value(sound(true, 4, 2))}}),
                                            line("def", {{"soundStart", value(sound(true, 3, 3))}})},
                                           {1});
        useScripts({{"talk", value(talk)}, {"faded", value(faded)}, {"sounding", value(sounding)}});
    }
    engine::LayerColor* curtain() const { return talkOnStage()->getCurtain(); }
    // From the start to the first line's text.
    void openToFirstLine() { frames(120); }
    // Frames until the current line of `letters` characters has typed out.
    void typeOut(int letters) { frames(3 * letters); }
};

TEST_F(ConversationFlowTest, TheFirstLineStartsTwoSecondsAfterTheStartAndEarlierTouchesDoNothing) {
    ASSERT_NE(play("talk"), nullptr);
    EXPECT_THAT(owner->calls, ElementsAre("open attached"));
    EXPECT_EQ(curtain()->getOpacity(), 255);
    EXPECT_FALSE(talkOnStage()->isTouchEnabled());
    // 45 + 44 frames stop one short of 1.5 s. The touch in between must not bring the box forward.
    frames(45);
    touch();
    frames(44);
    EXPECT_EQ(box(), nullptr);
    frames(1);  // 1.5 s: the curtain is up and the box is there
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(curtain()->getOpacity(), 0);
    // At frame 119 the box is up but the line has not started. A touch here must be lost, not kept
    // and applied to the line once it starts.
    frames(29);
    touch();
    EXPECT_THAT(owner->calls, ElementsAre("open attached"));
    frames(1);  // 2.0 s
    EXPECT_THAT(owner->calls, ElementsAre("open attached", "lineStart attached"));
    EXPECT_TRUE(talkOnStage()->isTouchEnabled());
    EXPECT_EQ(talkOnStage()->getLineNumber(), 1);
}

TEST_F(ConversationFlowTest, ATouchFinishesTheTypingLineAndTheNextTouchStartsTheNextLine) {
    play("talk");
    openToFirstLine();
    // A tick is 3 frames and shows one letter, so the touch below meets a line still typing and
    // completes it instead of moving on.
    frames(3);
    EXPECT_EQ(shownText(), "a");
    touch();
    EXPECT_EQ(shownText(), "abc");
    EXPECT_THAT(owner->calls, ElementsAre("open attached", "lineStart attached", "lineEnd attached"));
    touch();
    EXPECT_EQ(countCalls("lineStart attached"), 2);
    EXPECT_EQ(shownText(), "");
    EXPECT_EQ(talkOnStage()->getLineNumber(), 2);
    typeOut(3);
    EXPECT_EQ(shownText(), "def");
    EXPECT_EQ(countCalls("lineEnd attached"), 2);
}

TEST_F(ConversationFlowTest, AFadeFlagDarkensTheScreenWhileTheNextLineIsSetUp) {
    play("faded");
    openToFirstLine();
    typeOut(3);
    touch();  // line 2 is asked for
    EXPECT_FALSE(talkOnStage()->isTouchEnabled());
    frames(59);
    EXPECT_LT(curtain()->getOpacity(), 255);
    frames(1);
    EXPECT_EQ(curtain()->getOpacity(), 255);
    frames(29);
    touch();
    EXPECT_EQ(countCalls("lineStart attached"), 1);
    frames(1);  // 1.5 s: line 2 starts behind the curtain
    EXPECT_EQ(countCalls("lineStart attached"), 2);
    EXPECT_EQ(curtain()->getOpacity(), 255);
    frames(60);
    EXPECT_EQ(curtain()->getOpacity(), 0);

    // The flag is not sticky; on the last line it has nothing left to darken: the touch closes.
    typeOut(3);
    touch();
    EXPECT_EQ(countCalls("lineStart attached"), 3);
    typeOut(3);
    touch();
    EXPECT_TRUE(talkOnStage()->isClosing());
    EXPECT_EQ(countCalls("lineStart attached"), 3);
}

TEST_F(ConversationFlowTest, TheEndCodeReachesTheAllEndHandlerBeforeTheCloseCallback) {
    struct Case {
        const char* name;
        int endCode;  // -1: the bool variant
        bool skipOnLine2;
        bool skipWhileClosing;
        int expected;
    };
    const Case cases[] = {
        {"bool variant", -1, false, false, 0},
        {"given code", 7, false, false, 7},
        {"skipped", 7, true, false, 0},
        {"skipped while closing", 7, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner->calls.clear();
        ASSERT_NE(c.endCode < 0 ? play("talk") : playWithEndCode("talk", c.endCode), nullptr);
        openToFirstLine();
        for (int n = 1; n <= 3 && talk() && !talk()->isClosing(); ++n) {
            if (n == 2 && c.skipOnLine2) {
                skip();
                break;
            }
            typeOut(3);
            touch();
        }
        if (talk() && !talk()->isClosing()) touch();  // the last line has ended: close
        ASSERT_TRUE(talkOnStage()->isClosing());
        frames(45);
        if (c.skipWhileClosing) skip();
        frames(44);
        ASSERT_NE(talk(), nullptr);
        frames(1);  // 1.5 s after the close began
        EXPECT_EQ(talk(), nullptr);
        const std::string allEnd = "allEnd " + std::to_string(c.expected) + " attached";
        EXPECT_EQ(countCalls(allEnd), 1);
        EXPECT_EQ(countCalls("close attached"), 1);
        ASSERT_GE(owner->calls.size(), 2u);
        EXPECT_EQ(owner->calls[owner->calls.size() - 2], allEnd);
        EXPECT_EQ(owner->calls.back(), "close attached");
        frames(120);
        EXPECT_EQ(countCalls("close attached"), 1);
    }
}

// Once the close has begun, touches and skips change nothing but the end code: no line
// finishes or starts (with its music), and the close and its callbacks run once.
TEST_F(ConversationFlowTest, AfterTheCloseBeganTouchesAndSkipsChangeNothingButTheEndCode) {
    playWithEndCode("sounding", 5);
    openToFirstLine();
    frames(3);
    clearAudio();
    skip();  // while line 1 types
    ASSERT_TRUE(talkOnStage()->isClosing());
    for (int i = 0; i < 8; ++i) {
        touch();
        skip();
        // Eight rounds of 10 frames and the 20 below make 100. The close takes 90, so the touches
        // and skips all fall inside it and its end is reached as well.
        frames(10);
    }
    frames(20);
    EXPECT_EQ(talk(), nullptr);
    EXPECT_THAT(musicPlayed(), IsEmpty());
    EXPECT_EQ(countCalls("lineEnd attached"), 0);
    EXPECT_EQ(countCalls("lineStart attached"), 1);
    EXPECT_EQ(countCalls("allEnd 0 attached"), 1);
    EXPECT_EQ(countCalls("close attached"), 1);
    // The four are open, one lineStart, allEnd and close. The code 5 given at the start has become
    // 0 through the skip.
    EXPECT_EQ(owner->calls.size(), 4u);
}

TEST_F(ConversationFlowTest, CreatingStoresTheStoryAsOpenedAndReportsIt) {
    const std::string stored = "sim_open_story_talk";
    // The key is "sim_open_story_" plus the conversation's name. It has to be unset here, or the
    // check after create would prove nothing.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey(stored));
    auto* layer = TypewriterLayer::create(owner.get(), kScriptFile, "talk", false);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(stored));
    EXPECT_TRUE(logged("GoogleAnalytics::trackEvent Talk talk  0"));
    EXPECT_EQ(layer->getEndCode(), 0);
    EXPECT_EQ(layer->getDimLayer()->getOpacity(), 0);
    EXPECT_EQ(layer->getCurtain()->getTag(), TypewriterLayer::kCurtainTag);
    EXPECT_EQ(layer->getCurtain()->getLocalZOrder(), TypewriterLayer::kCurtainZOrder);
    // The type of the last argument picks the variant: false above is the bool one, 3 is an end
    // code. The end code call dims the screen to opacity 75, the call with false leaves it at 0.
    auto* dimmed = TypewriterLayer::create(owner.get(), kScriptFile, "talk", 3);
    ASSERT_NE(dimmed, nullptr);
    EXPECT_EQ(dimmed->getEndCode(), 3);
    EXPECT_EQ(dimmed->getDimLayer()->getOpacity(), 75);
}

// A conversation that cannot be played gives no layer, stores nothing and reports nothing.
TEST_F(ConversationFlowTest, AConversationThatCannotBeBuiltGivesNothing) {
    const engine::ValueMap lines{{"1", value(line("a"))}};
    const engine::ValueMap noBackground{{"serifDic", value(lines)}};
    const engine::ValueMap backgroundNotADictionary{{"bgImage", value("bg.png")}, {"serifDic", value(lines)}};
    const engine::ValueMap noLines{{"bgImage", value(engine::ValueMap{})}};
    useScripts({{"noBackground", value(noBackground)},
                {"backgroundNotADictionary", value(backgroundNotADictionary)},
                {"noLines", value(noLines)}});
    struct Case {
        const char* key;
        const char* log;
    };
    const Case cases[] = {
        {"missing", "has no conversation \"missing\""},
        {"noBackground", "has no \"bgImage\" dictionary"},
        {"backgroundNotADictionary", "has no \"bgImage\" dictionary"},
        {"noLines", "has no \"serifDic\" dictionary"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Two cases expect the same message, so the log is emptied first; otherwise the second
        // could pass on the entry left by the first.
        engine::Log::clearCaptured();
        EXPECT_EQ(TypewriterLayer::create(owner.get(), kScriptFile, c.key, true), nullptr);
        EXPECT_EQ(TypewriterLayer::create(owner.get(), kScriptFile, c.key, 4), nullptr);
        EXPECT_TRUE(logged(c.log));
        EXPECT_FALSE(logged("GoogleAnalytics::trackEvent"));
        EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey(std::string("sim_open_story_") + c.key));
    }
}

TEST_F(ConversationFlowTest, AConversationWithoutCharactersShowsEachLineWholeWithoutTypingSound) {
    useScripts({{"plain", value(script({line("first line"), line("second")}))}});
    play("plain");
    openToFirstLine();
    EXPECT_EQ(shownText(), "first line");
    // Without typing a line is complete as soon as it is laid out, so its end is reported before
    // its start. Code that pairs the two callbacks cannot count on start coming first.
    EXPECT_THAT(owner->calls, ElementsAre("open attached", "lineEnd attached", "lineStart attached"));
    touch();
    EXPECT_EQ(shownText(), "second");
    touch();
    EXPECT_TRUE(talkOnStage()->isClosing());
    for (const std::string& path : effectsPlayed()) EXPECT_NE(path, Typewriter::TypewriterSprite::kTypeSound);
}

TEST_F(ConversationFlowTest, AnEmptyLineWaitsUntilATouchEndsIt) {
    useScripts({{"empty", value(script({line(""), line("b")}, {1}))}});
    play("empty");
    openToFirstLine();
    // 300 frames are 100 ticks, yet with no last letter to type nothing ends the line. One touch
    // ends it and a second is needed to move on.
    frames(300);
    EXPECT_EQ(countCalls("lineEnd attached"), 0);
    touch();
    EXPECT_EQ(countCalls("lineEnd attached"), 1);
    touch();
    EXPECT_EQ(countCalls("lineStart attached"), 2);
}

}  // namespace
}  // namespace conversationtest
