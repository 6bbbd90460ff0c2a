/*
 * Checks PropertyList in both directions: parsing plist documents into Value trees and writing
 * trees back as XML. Fixture files cover whole documents, through tables of well-formed and
 * malformed ones, while short documents built in memory cover single texts, references and nesting
 * depth. File readers report failure by an empty result and a captured log line; parse() reports
 * it by returning false with a message in `error` and leaving the root null. Each test starts its
 * own log capture, so line counts hold for that test alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"
#include "support/TempDir.h"
#include "support/ValuePrint.h"

namespace {
using engine::PropertyList;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// Gives a full path for calling PropertyList directly, without going through the content root.
std::string fixture(const std::string& name) { return std::string(RG_TEST_FIXTURES) + "/plist/" + name; }

Value map(std::initializer_list<std::pair<const std::string, Value>> items) { return Value(ValueMap(items)); }
Value vec(std::initializer_list<Value> items) { return Value(ValueVector(items)); }
Value str(const char* s) { return Value(s); }

class PropertyListTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::startCapture(); }
};

// The type of `expected` also selects the reader: a map is read with readMapFromFile, anything
// else with readVectorFromFile.
struct WellFormed {
    const char* file;
    Value expected;
};

void PrintTo(const WellFormed& c, std::ostream* os) { *os << c.file; }

class WellFormedDocumentTest : public PropertyListTest, public ::testing::WithParamInterface<WellFormed> {};

TEST_P(WellFormedDocumentTest, ReadsEveryValueAndLogsNothing) {
    const WellFormed& c = GetParam();
    const bool isMap = c.expected.getType() == Value::Type::MAP;
    const Value read = isMap ? Value(PropertyList::readMapFromFile(fixture(c.file)))
                             : Value(PropertyList::readVectorFromFile(fixture(c.file)));
    EXPECT_EQ(read, c.expected);
    // front() is reached only when the check fails, as GoogleTest evaluates the streamed message
    // only then, so the list is not empty at that point.
    EXPECT_TRUE(engine::Log::captured().empty()) << engine::Log::captured().front();
}

// Text is not turned into numbers: in array_root.plist one "count" is expected as the string "3"
// and the other as the number 100. "since" and "blob" are likewise expected as plain strings.
INSTANTIATE_TEST_SUITE_P(
    Table, WellFormedDocumentTest,
    ::testing::Values(
        WellFormed{"all_kinds.plist", map({{"name", str("first form")},
                                           {"level", Value(3)},
                                           {"negative", Value(-12)},
                                           // Wider than 32 bits: kept whole as a double rather than cut.
                                           {"wide", Value(4294967296.0)},
                                           {"probability", Value(0.25)},
                                           {"on", Value(true)},
                                           {"off", Value(false)},
                                           {"since", str("2024-03-08T12:00:00Z")},
                                           {"blob", str("AAEC")},
                                           {"list", vec({str("a"), Value(1), map({})})},
                                           {"nested", map({{"empty", str("")}, {"none", vec({})}})}})},
        WellFormed{"array_root.plist", vec({map({{"condition", str("APP_LAUNCH")}, {"count", str("3")}}),
                                            map({{"condition", str("EXP_ITEM")}, {"count", Value(100)}})})},
        WellFormed{"japanese_text.plist", map({{"名前", str("ぴよ丸")}, {"text", str("こんにちは、世界！\n二行目")}})},
        WellFormed{"escapes_and_cdata.plist", map({{"amp & lt", str("a < b && c > d ああ")},
                                                   {"cdata", str("<not a tag> & more")},
                                                   {"spaces", str("   ")},
                                                   {"padded", Value(42)},
                                                   {"repeated", str("last")}})},
        WellFormed{"crlf_lines.plist", map({{"line", str("one\ntwo")}})},
        WellFormed{"utf8_bom.plist", map({{"bom", Value(true)}})},
        WellFormed{"utf16le_bom.plist", map({{"名前", str("ぴよ")}})},
        WellFormed{"bare_dict.plist", map({{"bare", Value(7)}})}, WellFormed{"empty_dict.plist", map({})}));

// The parameter is the bare file name, which the test also looks for in the log line, so the
// message must name the file at fault.
class MalformedDocumentTest : public PropertyListTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MalformedDocumentTest, GivesEmptyResultsAndOneLogLineEach) {
    const std::string path = fixture(GetParam());
    EXPECT_TRUE(PropertyList::readMapFromFile(path).empty());
    EXPECT_TRUE(PropertyList::readVectorFromFile(path).empty());
    // Read twice, said once.
    ASSERT_EQ(engine::Log::captured().size(), 1u);
    for (const auto& line : engine::Log::captured()) {
        EXPECT_NE(line.find(GetParam()), std::string::npos) << line;
        EXPECT_NE(line.find("malformed"), std::string::npos) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, MalformedDocumentTest,
                         ::testing::Values("malformed_truncated.plist", "malformed_key_without_value.plist",
                                           "malformed_value_without_key.plist", "malformed_unknown_element.plist",
                                           "malformed_bad_integer.plist", "malformed_bad_real.plist",
                                           "malformed_text_in_dict.plist", "malformed_two_values.plist",
                                           "malformed_element_in_string.plist", "malformed_mismatched_tags.plist",
                                           "malformed_empty_plist.plist", "malformed_binary_plist.plist",
                                           "malformed_empty_file.plist", "malformed_nul_reference.plist",
                                           "malformed_invalid_utf8.plist"));

TEST_F(PropertyListTest, MissingFileOrWrongTopKindGivesEmptyAndOneLine) {
    EXPECT_TRUE(PropertyList::readMapFromFile(fixture("no_such_file.plist")).empty());
    ASSERT_EQ(engine::Log::captured().size(), 1u);
    EXPECT_TRUE(engine::Log::capturedContains("cannot read"));

    // Cleared so that the count of 2 below covers only the two wrong-kind reads. They use
    // different files, so each gets its line.
    engine::Log::clearCaptured();
    EXPECT_TRUE(PropertyList::readMapFromFile(fixture("array_root.plist")).empty());
    EXPECT_TRUE(PropertyList::readVectorFromFile(fixture("all_kinds.plist")).empty());
    ASSERT_EQ(engine::Log::captured().size(), 2u);
    EXPECT_TRUE(engine::Log::capturedContains("holds no dict"));
    EXPECT_TRUE(engine::Log::capturedContains("holds no array"));
}

TEST_F(PropertyListTest, FileWithNonAsciiNameIsFoundAndRead) {
    // Goes through FileUtils on purpose, so that finding the name under the content root is tested
    // along with reading it.
    engine::FileUtils::setContentRoot(std::string(RG_TEST_FIXTURES) + "/plist");
    const ValueMap read = engine::FileUtils::getValueMapFromFile("キャラクター情報.plist");
    EXPECT_EQ(Value(read), map({{"キャラ", str("ひよこ")}}));
}

TEST_F(PropertyListTest, DeepNestingIsRefusedNotWalked) {
    std::string deep = "<plist>";
    // A parser that recursed once per element could run out of stack here, so the depth must be
    // cut off early and reported as an ordinary failure. The 200 levels further down must still be
    // read, which puts the limit somewhere between the two.
    for (int i = 0; i < 100000; ++i) deep += "<array>";
    Value root;
    std::string error;
    EXPECT_FALSE(PropertyList::parse(deep.data(), deep.size(), root, error));
    EXPECT_TRUE(root.isNull());

    std::string fine = "<plist>";
    for (int i = 0; i < 200; ++i) fine += "<array>";
    for (int i = 0; i < 200; ++i) fine += "</array>";
    fine += "</plist>";
    EXPECT_TRUE(PropertyList::parse(fine.data(), fine.size(), root, error)) << error;
}

// Texts are placed in <string> (or given whole as the value element) under one key.
constexpr std::string_view kTextPrefix = "<plist><dict><key>k</key>";

// Puts the element 25 bytes into the document, the length of kTextPrefix, so a fault at 10 in the
// element is reported at offset 35.
std::string documentWithValue(const std::string& element) {
    return std::string(kTextPrefix) + element + "</dict></plist>";
}

TEST_F(PropertyListTest, TextThatWouldCutOrBreakAStringIsRefusedWithItsOffset) {
    struct Case {
        const char* name;
        std::string element;  // the value element after <key>k</key>
        // Counted in bytes up to the start of the bad reference or sequence. In
        // "<string>ab&#0;cd</string>" the tag takes 8 and "ab" 2, hence 10.
        std::size_t at;       // offset of the fault within `element`
        const char* why;
    };
    // Code points are checked in both spellings. Decimal 57343 is 0xDFFF, the last surrogate; as
    // raw bytes, ED A0 80 would be U+D800 and F4 90 80 80 would be U+110000, one past the end. C0
    // AF is a two-byte form of "/", which must take one byte. The long hex reference is 2^32 + 65
    // again behind leading zeros, and the message quotes just its first 16 characters.
    const Case cases[] = {
        {"NUL reference", "<string>ab&#0;cd</string>", 10, "'&#0;' is a NUL character"},
        {"hex NUL reference", "<string>&#x0000;</string>", 8, "is a NUL character"},
        {"high surrogate", "<string>x&#xD800;</string>", 9, "'&#xD800;' is a lone surrogate"},
        {"low surrogate, decimal", "<string>&#57343;</string>", 8, "is a lone surrogate"},
        {"past the last code point", "<string>&#x110000;</string>", 8, "lies past U+10FFFF"},
        // 2^32 + 65: would wrap to "A" in 32 bits.
        {"wrapping decimal", "<string>&#4294967361;</string>", 8, "lies past U+10FFFF"},
        {"long hex", "<string>&#x00000000000100000041;</string>", 8, "'&#x0000000000010...' lies past"},
        {"stray byte", "<string>ab\xff</string>", 10, "invalid UTF-8"},
        {"overlong slash", "<string>\xc0\xaf</string>", 8, "invalid UTF-8"},
        {"encoded surrogate", "<string>a\xed\xa0\x80</string>", 9, "invalid UTF-8"},
        {"encoded past the last code point", "<string>\xf4\x90\x80\x80</string>", 8, "invalid UTF-8"},
        {"sequence cut short", "<string>\xe3\x81</string>", 8, "invalid UTF-8"},
        {"continuation without a lead", "<string>\x80</string>", 8, "invalid UTF-8"},
        {"in a key", "<string>x</string><key>a&#0;</key><string/>", 24, "is a NUL character"},
        {"in CDATA", "<string><![CDATA[ok\xfe]]></string>", 19, "invalid UTF-8"},
        {"in a number", "<integer>1&#0;</integer>", 10, "is a NUL character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string doc = documentWithValue(c.element);
        Value root;
        std::string error;
        EXPECT_FALSE(PropertyList::parse(doc.data(), doc.size(), root, error));
        EXPECT_TRUE(root.isNull());
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        // The prefix length is added because parse() counts from the start of the document, not of
        // the element.
        EXPECT_NE(error.find("at offset " + std::to_string(kTextPrefix.size() + c.at)), std::string::npos) << error;
    }
}

TEST_F(PropertyListTest, WellFormedReferencesAndLineEndsStillDecode) {
    struct Case {
        const char* element;
        std::string expected;
    };
    // Among control characters only NUL is refused as a reference, so &#1; decodes. A raw carriage
    // return becomes a line feed, but &#13; stays a carriage return. Inside CDATA nothing is
    // decoded, so &#0; there is five plain characters and no fault.
    const Case cases[] = {
        {"<string>&#x41;&#66;&#xe9;&#x3042;&#x1F600;&#x10FFFF;&#xFFFD;</string>",
         "AB\u00e9\u3042\U0001F600\U0010FFFF\uFFFD"},
        // The writer's form of control characters.
        {"<string>&#1;&#13;&#9;</string>", "\x01\r\t"},
        {"<string>&lt;&gt;&amp;&apos;&quot;</string>", "<>&'\""},
        // Not references: they stay as they stand.
        {"<string>&foo; &#; &#x; &#12 &#X41; &</string>", "&foo; &#; &#x; &#12 &#X41; &"},
        {"<string>a\r\nb\rc</string>", "a\nb\nc"},
        {"<string><![CDATA[&#0; &amp;]]></string>", "&#0; &amp;"},
        {"<string>ぴよ丸</string>", "ぴよ丸"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        const std::string doc = documentWithValue(c.element);
        Value root;
        std::string error;
        ASSERT_TRUE(PropertyList::parse(doc.data(), doc.size(), root, error)) << error;
        EXPECT_EQ(root.asValueMap().at("k"), Value(c.expected));
    }
}

TEST_F(PropertyListTest, WrittenDocumentReadsBackTheSameValues) {
    // Holds the values most easily lost on the way: markup characters, both ends of the 32-bit
    // integer range, empty containers and a text of blanks only. The carriage return in "control"
    // survives only if it is written as a reference, since the reader turns a raw "\r\n" into
    // "\n".
    const Value original =
        map({{"text", str("a < b & c > d \"quoted\" 'single'")},
             {"control", Value(std::string("tab\there\r\nbell\x07"))},
             {"日本語", str("ぴよ丸")},
             {"numbers", vec({Value(INT32_MIN), Value(0), Value(2147483647), Value(0.1), Value(-1.5e300)})},
             {"flags", vec({Value(true), Value(false)})},
             {"empty", map({{"dict", map({})}, {"array", vec({})}, {"string", str("")}})},
             {"spaces", str("  ")}});
    testsupport::TempDir dir;
    const std::string path = dir.file("round trip.plist");
    ASSERT_TRUE(PropertyList::writeToFile(original, path));
    EXPECT_EQ(Value(PropertyList::readMapFromFile(path)), original);
    EXPECT_TRUE(engine::Log::captured().empty());
}

TEST_F(PropertyListTest, FloatsAreWrittenAsRealsInTheirShortestForm) {
    // 0.1f widened to double is about 0.10000000149, so the writer has to shorten it as a float to
    // get 0.1. 1136 is written without a decimal point, and the <real> tag alone keeps it from
    // being read as an integer.
    const std::string xml = PropertyList::toXml(map({{"f", Value(0.1f)}, {"n", Value(1136.0f)}}));
    EXPECT_NE(xml.find("<real>0.1</real>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<real>1136</real>"), std::string::npos) << xml;
}

TEST_F(PropertyListTest, WriteIntoMissingFolderFailsWithLogLine) {
    testsupport::TempDir dir;
    // The writer does not create parent folders; it returns false and logs one line, so a caller
    // must make the folder beforehand.
    EXPECT_FALSE(PropertyList::writeToFile(map({}), dir.file("no/such/folder/x.plist")));
    EXPECT_EQ(engine::Log::captured().size(), 1u);
}
}  // namespace
