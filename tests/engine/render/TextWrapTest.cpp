/*
 * Checks how text is split into lines under a width limit, using a made-up advance function so
 * that no font is needed. The wrapper returns spans of byte offsets into the original text
 * together with a width; a helper turns the spans back into strings for the table of cases, while
 * the later tests read offsets and widths directly.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/render/TextWrap.h"

namespace engine::testing {
namespace {

// Latin glyphs one unit wide, the rest two, so a limit reads as a count of letters.
float unitAdvance(uint32_t cp) { return cp < 0x2E80 ? 1.0f : 2.0f; }

std::vector<std::string> wrapped(const std::string& text, float limit) {
    std::vector<std::string> lines;
    // A span is half open, from begin up to but not including end, in bytes; the difference is
    // therefore the length that substr wants, also for multi-byte kana.
    for (const TextLineSpan& span : wrapText(text, limit, unitAdvance))
        lines.push_back(text.substr(span.begin, span.end - span.begin));
    return lines;
}

TEST(TextWrapTest, BreaksAtWordsAndPerCharacterWithoutSpaces) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* what;
        const char* text;
        float limit;
        Lines lines;
    };
    // With limit 12, "Play the" is 8 wide and " flower" would make it 15, so the line breaks;
    // "flower fortune" is 14 and breaks too, while "fortune once" is exactly 12 and fits. Kana
    // count two each, so limit 6 takes three of them. In the last kana case はい「 would fill 6
    // exactly, but no line may end on an opening bracket, so the break moves before it.
    const Case cases[] = {
        {"Latin at the last space that fits",
         "Play the flower fortune once",
         12,
         {"Play the", "flower", "fortune once"}},
        {"a space at the break is not drawn", "Costs 1 point.", 10, {"Costs 1", "point."}},
        {"kana per character", "こんにちは", 6, {"こんに", "ちは"}},
        {"mixed: beside kana, at spaces", "Costs 1ポイント", 8, {"Costs 1", "ポイント"}},
        {"mixed without spaces", "EXPを2倍", 5, {"EXPを", "2倍"}},
        {"one long word alone", "Supercalifragilistic", 8, {"Supercal", "ifragili", "stic"}},
        {"a long word among short ones", "a Supercalifragilistic b", 8, {"a", "Supercal", "ifragili", "stic b"}},
        {"\\n always breaks", "one\ntwo", 0, {"one", "two"}},
        {"\\n twice and at the end", "a\n\nb\n", 20, {"a", "", "b", ""}},
        {"a trailing space counts for nothing", "abc ", 3, {"abc"}},
        {"spaces at a break go", "abc   def", 5, {"abc", "def"}},
        {"closing punctuation stays with its word", "your warmth?", 11, {"your", "warmth?"}},
        {"a space before closing punctuation is no break", "your warmth ?", 12, {"your", "warmth ?"}},
        {"closing punctuation hangs when the word fits alone", "warmth?", 6, {"warmth?"}},
        {"kana before 。 moves down with it", "ありがとう。", 10, {"ありがと", "う。"}},
        {"nothing breaks after opening punctuation", "say (hi)", 6, {"say", "(hi)"}},
        {"kana after 「 stays with it", "はい「そ」", 6, {"はい", "「そ」"}},
        {"a hyphen may end a line", "well-known fact", 7, {"well-", "known", "fact"}},
        {"a lone hyphen is not a break", "a -5", 3, {"a", "-5"}},
        {"no limit, no wrap", "Play the flower fortune once", 0, {"Play the flower fortune once"}},
        {"empty text has no lines", "", 10, {}},
    };
    for (const Case& c : cases) {
        // The label is added to any failure message, which would otherwise not tell which row
        // failed.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(wrapped(c.text, c.limit), c.lines);
    }
}

TEST(TextWrapTest, WidthsLeaveOutTheSpacesAtTheBreak) {
    const std::vector<TextLineSpan> lines = wrapText("ab cd ef", 5, unitAdvance);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_FLOAT_EQ(lines[0].width, 5.0f);  // "ab cd"
    EXPECT_FLOAT_EQ(lines[1].width, 2.0f);  // "ef"
    // Two spaces and six letters give 8: spaces are left out of the width only where a line
    // breaks, not at the start of the text.
    EXPECT_FLOAT_EQ(wrapText("  indent", 0, unitAdvance)[0].width, 8.0f) << "leading spaces are the author's";
}

TEST(TextWrapTest, MalformedTextNeverReadsPastItsEnd) {
    const std::string cut = std::string("ab") + '\xE3';  // a three-byte lead at the end
    const std::vector<TextLineSpan> lines = wrapText(cut, 2, unitAdvance);
    ASSERT_EQ(lines.size(), 2U);
    // The limit of 2 is used up by "ab", so the lone lead byte gets a line of its own, bytes 2 to
    // 3. The end must stop at the string's size although the lead announces two more bytes.
    EXPECT_EQ(lines[1].begin, 2U);
    EXPECT_EQ(lines[1].end, 3U);
}

}  // namespace
}  // namespace engine::testing
