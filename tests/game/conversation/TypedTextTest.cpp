// The typed text line: the character grid, the reveal one character a tick with its sound,
// skipping, and the bounded walk over the text.
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "Common/DataManager.h"
#include "Common/TypewriterSprite.h"
#include "Common/Utf8Glyphs.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/conversation/ConversationFixture.h"

namespace conversationtest {
namespace {

using ::testing::ElementsAre;
using Typewriter::TypewriterSprite;

// Records the line handlers of a typed text line.
class LineListener : public engine::Node {
public:
    ENGINE_CREATE_FUNC(LineListener)
    void started(engine::Node*) { calls.push_back("start"); }
    // The name is recorded before onEnd runs, because onEnd may call loadText, which reports the
    // next start from inside this call. The list then reads end, start in that order.
    void ended(engine::Node* sender) {
        calls.push_back("end");
        if (onEnd) onEnd(sender);
    }
    std::vector<std::string> calls;
    std::function<void(engine::Node*)> onEnd;
};

class TypedTextTest : public ConversationFixture {
protected:
    void SetUp() override {
        ConversationFixture::SetUp();
        startScene();
        listener = LineListener::create();
    }
    void TearDown() override {
        listener.reset();
        ConversationFixture::TearDown();
    }

    // The keys count from "1", and each loadText call takes the next string; nothing is laid out
    // before the first. The handlers are set here because loadText can report start, and without
    // typing also end, before it returns.
    TypewriterSprite* makeLine(const std::vector<std::string>& serifs) {
        engine::ValueMap lines;
        for (std::size_t i = 0; i < serifs.size(); ++i) lines[std::to_string(i + 1)] = engine::Value(line(serifs[i]));
        TypewriterSprite* text = TypewriterSprite::create(listener.get(), lines);
        text->setTextLoadStartHandler(&LineListener::started);
        text->setTextLoadEndHandler(&LineListener::ended);
        scene->addChild(text);
        return text;
    }
    static std::vector<engine::Node*> glyphs(TypewriterSprite* text) { return text->getGlyphHolder()->getChildren(); }
    static int shown(TypewriterSprite* text) {
        int count = 0;
        for (engine::Node* glyph : glyphs(text)) count += glyph->isVisible();
        return count;
    }
    int typeSounds() const {
        int count = 0;
        for (const std::string& path : effectsPlayed()) count += path == TypewriterSprite::kTypeSound;
        return count;
    }

    // No test adds the listener to the scene, so this reference holds it until TearDown.
    engine::RefPtr<LineListener> listener;
};

std::string repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

struct Cell {
    int glyph;  // 1-based, as the labels' tags
    int column;
    int row;
};

TEST_F(TypedTextTest, CharactersFillAGridOf23ColumnsBreakingOnlyAfterACharacter) {
    const std::string kana = "\xE3\x81\x82";  // one kana, 3 bytes
    struct Case {
        const char* name;
        std::string text;
        int glyphs;
        std::vector<Cell> cells;
    };
    // A line break is a glyph with a cell of its own, and it ends a row only if something stands
    // before it there. In "AB\nCD" it is glyph 3 at column 2, and C opens row 1. In "\nAB" it
    // takes column 0 and A follows in the same row. In "A\r\nB" the \r ends row 0, then \n takes
    // column 0 of row 1 and B column 1. 84 kana fill three rows of 23 and leave 15, so the last is
    // in column 14.
    const Case cases[] = {
        {"30 Latin letters", std::string(30, 'a'), 30, {{1, 0, 0}, {23, 22, 0}, {24, 0, 1}, {30, 6, 1}}},
        {"a line break after two", "AB\nCD", 5, {{1, 0, 0}, {2, 1, 0}, {3, 2, 0}, {4, 0, 1}, {5, 1, 1}}},
        {"a leading line break", "\nAB", 3, {{1, 0, 0}, {2, 1, 0}, {3, 2, 0}}},
        {"\\r\\n after one", "A\r\nB", 4, {{1, 0, 0}, {2, 1, 0}, {3, 0, 1}, {4, 1, 1}}},
        {"84 kana", repeat(kana, 84), 84, {{1, 0, 0}, {69, 22, 2}, {70, 0, 3}, {84, 14, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TypewriterSprite* text = makeLine({c.text});
        text->loadText();
        ASSERT_EQ(text->getGlyphCount(), c.glyphs);
        ASSERT_EQ(glyphs(text).size(), static_cast<std::size_t>(c.glyphs));
        for (const Cell& cell : c.cells) {
            auto* label = dynamic_cast<engine::Label*>(text->getGlyphHolder()->getChildByTag(cell.glyph));
            ASSERT_NE(label, nullptr) << cell.glyph;
            // A cell is 26 wide and 30 high, and rows go down from 0: glyph 24 of the Latin case
            // lies at (0, -30).
            EXPECT_FLOAT_EQ(label->getPositionX(), 26.0f * static_cast<float>(cell.column)) << cell.glyph;
            EXPECT_FLOAT_EQ(label->getPositionY(), -30.0f * static_cast<float>(cell.row)) << cell.glyph;
            EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.0f, 0.8f));
            EXPECT_FALSE(label->isVisible());
            EXPECT_FLOAT_EQ(label->getFontSize(), 24.0f);
        }
        text->removeFromParent();
    }
}

TEST_F(TypedTextTest, TheWalkStaysInsideTheTextAndItsBuffer) {
    const std::string kana = "\xE3\x81\x82";
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> glyphs;
    };
    const Case cases[] = {
        {"an incomplete last kana", "AB\xE3\x81", {"A", "B"}},
        {"a lone four-byte lead", "A\xF0", {"A"}},
        {"a NUL ends the text", std::string("AB\0CD", 5), {"A", "B"}},
        {"254 bytes exactly", std::string(254, 'x'), std::vector<std::string>(254, "x")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The limit is 254 bytes, one less than the buffer. 84 kana take 252 of them; the 85th
        // would need bytes 253 to 255 and is dropped whole instead of leaving a broken character.
        EXPECT_EQ(common::Utf8Glyphs::split(c.text, TypewriterSprite::kTextBufferSize - 1), c.glyphs);
    }
    // 85 kana are 255 bytes: the buffer keeps 84 whole ones and drops the cut one.
    TypewriterSprite* text = makeLine({repeat(kana, 85)});
    text->loadText();
    EXPECT_EQ(text->getGlyphCount(), 84);
    for (engine::Node* glyph : glyphs(text)) EXPECT_EQ(static_cast<engine::Label*>(glyph)->getString(), kana);
}

TEST_F(TypedTextTest, OneCharacterATickWithOneSoundEachEvenAfterALongFrame) {
    TypewriterSprite* text = makeLine({"Hello", "x"});
    text->loadText();
    EXPECT_THAT(listener->calls, ElementsAre("start"));
    frames(2);
    EXPECT_EQ(shown(text), 0);
    frames(1);  // 0.05 s
    EXPECT_EQ(shown(text), 1);
    // 0.5 s would hold ten ticks, but a late tick still shows one character and the rest is not
    // made up afterwards: the 9 frames below bring exactly three more.
    engine::Director::getInstance()->stepFrames(1, 0.5f);  // a long frame still shows one more
    EXPECT_EQ(shown(text), 2);
    frames(9);  // three more ticks: the fifth character ends the line
    EXPECT_EQ(shown(text), 5);
    EXPECT_TRUE(text->getLoadTextLineEndFlag());
    EXPECT_THAT(listener->calls, ElementsAre("start", "end"));
    EXPECT_EQ(typeSounds(), 5);
    frames(30);
    EXPECT_EQ(typeSounds(), 5);
}

TEST_F(TypedTextTest, ALineOfNCharactersEndsNTicksAfterItsLayoutWithNSoundsOrNoneWithEffectsOff) {
    for (const bool effects : {true, false}) {
        SCOPED_TRACE(effects ? "effects on" : "effects off");
        common::DataManager::getInstance()->setSeEnable(effects);
        clearAudio();
        listener->calls.clear();
        TypewriterSprite* text = makeLine({"1234567"});
        text->loadText();
        // This stops one frame short of the seventh tick, at frame 21. Turning effects off removes
        // the sounds but leaves the timing alone.
        frames(7 * 3 - 1);
        EXPECT_FALSE(text->getLoadTextLineEndFlag());
        frames(1);
        EXPECT_TRUE(text->getLoadTextLineEndFlag());
        EXPECT_EQ(typeSounds(), effects ? 7 : 0);
        text->removeFromParent();
    }
}

TEST_F(TypedTextTest, ASkipShowsTheRestAtOnceAndAnEmptyLineWaitsForIt) {
    TypewriterSprite* text = makeLine({"abcdef", ""});
    text->loadText();
    frames(6);
    EXPECT_EQ(shown(text), 2);
    text->textSkip();
    EXPECT_EQ(shown(text), 6);
    EXPECT_TRUE(text->getLoadTextLineEndFlag());
    EXPECT_THAT(listener->calls, ElementsAre("start", "end"));
    // The four characters shown by the skip make no sound and the ticks do not go on after it, so
    // the count stays at the two typed ones.
    frames(30);
    EXPECT_EQ(typeSounds(), 2);

    text->loadText();  // the empty line
    EXPECT_EQ(text->getGlyphCount(), 0);
    // 40 ticks pass without ending the line, since the end comes with the last character and there
    // is none.
    frames(120);
    EXPECT_FALSE(text->getLoadTextLineEndFlag());
    text->textSkip();
    EXPECT_TRUE(text->getLoadTextLineEndFlag());
    EXPECT_THAT(listener->calls, ElementsAre("start", "end", "start", "end"));
}

TEST_F(TypedTextTest, WithoutTypingALineShowsWholeAndEndsBeforeItStarts) {
    TypewriterSprite* text = makeLine({"abc", "de"});
    // This switches typing off altogether, not just its sound: loadText shows the whole line and
    // reports its end and then its start before returning, without a frame.
    text->setSoundFlag(false);
    text->loadText();
    EXPECT_EQ(shown(text), 3);
    EXPECT_THAT(listener->calls, ElementsAre("end", "start"));
    text->loadText();
    EXPECT_EQ(glyphs(text).size(), 2u);  // the previous line's labels are gone
    EXPECT_EQ(typeSounds(), 0);
}

TEST_F(TypedTextTest, AnEndHandlerMayLayOutTheNextLineFromTheLastTick) {
    TypewriterSprite* text = makeLine({"ab", "cde"});
    // loadText runs here inside the tick that ended the line, so the labels that tick has just
    // worked on are replaced under it. The tick must not rely on them after calling the handler.
    listener->onEnd = [](engine::Node* sender) { static_cast<TypewriterSprite*>(sender)->loadText(); };
    text->loadText();
    frames(6);  // the second tick ends the line; its handler lays out the next
    EXPECT_THAT(listener->calls, ElementsAre("start", "end", "start"));
    EXPECT_EQ(glyphs(text).size(), 3u);
    EXPECT_FALSE(logged("Assert failed"));
    // Three letters need 9 frames. At the third the handler calls loadText again with no line
    // left, which must leave the three labels standing.
    frames(12);
    EXPECT_EQ(shown(text), 3);
}

TEST_F(TypedTextTest, AfterTheLastLineLoadingDoesNothing) {
    TypewriterSprite* text = makeLine({"a", "b"});
    text->setSoundFlag(false);
    EXPECT_FALSE(text->getloadTextEndFlag());
    text->loadText();
    EXPECT_FALSE(text->getloadTextEndFlag());
    text->loadText();
    // The flag turns true when the last line is loaded, not when a further call finds nothing.
    EXPECT_TRUE(text->getloadTextEndFlag());
    listener->calls.clear();
    text->loadText();
    EXPECT_TRUE(listener->calls.empty());
    EXPECT_EQ(static_cast<engine::Label*>(glyphs(text).front())->getString(), "b");
}

}  // namespace
}  // namespace conversationtest
