/*
 * Checks that Java calls fail quietly when there is no virtual machine, and that text conversion
 * keeps valid text and marks broken input.
 */
#include <gtest/gtest.h>

#include "engine/jni/JniCall.h"
#include "engine/jni/JniHelper.h"
#include "engine/jni/Utf16.h"

using namespace engine::jni;

TEST(JniWithoutVmTest, EveryCallDoesNothingAndQueriesAnswerEmpty) {
    // Asserted first, because the answers below only mean something without a virtual machine.
    ASSERT_EQ(JniHelper::getJavaVM(), nullptr);
    EXPECT_EQ(JniHelper::getEnv(), nullptr);
    EXPECT_FALSE(callStaticVoid("org/raisegame/host/AppActivity", "trackView", "(Ljava/lang/String;)V", {"x"}));
    EXPECT_EQ(callStaticString("org/raisegame/host/TallixHost", "getVersionNo", "()Ljava/lang/String;"), "");
}

TEST(Utf16Test, TextSurvivesTheRoundTrip) {
    for (const char* text : {"", "plain", "スクラッチが回復しました", "emoji 😀 and 𝄞"}) {
        EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(text)), text);
    }
    // U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give 0xD83D and its lower ten,
    // 0x200, give 0xDE00.
    EXPECT_EQ(utf8ToUtf16("😀"), (std::u16string{0xD83D, 0xDE00}));
}

TEST(Utf16Test, BrokenInputBecomesReplacementCharacters) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    // Each rejected byte gives its own replacement character, so the three-byte surrogate yields
    // three.
    const Case cases[] = {
        {"a\xFF"
         "b",
         u"a\uFFFDb"},
        {"\xE3\x83", u"\uFFFD\uFFFD"},            // truncated sequence
        {"\xC0\xAF", u"\uFFFD\uFFFD"},            // overlong form
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16);
    EXPECT_EQ(utf16ToUtf8(std::u16string{u'x', 0xD800}), "x\xEF\xBF\xBD");
}
