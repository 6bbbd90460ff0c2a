/*
 * Checks how a Value converts between kinds, copies and compares. A table lists sample values with
 * the text, int, bool and double each must give, and separate tests cover containers, copies and
 * equality. A conversion with no sensible answer gives an empty or zero result instead of failing,
 * so callers can read a value without asking for its kind first.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/base/Value.h"
#include "support/ValuePrint.h"

namespace {
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// One row of the table. The label also becomes part of the test name, so it must be unique and
// made of letters, digits or underscores, as GoogleTest requires.
struct Conversion {
    const char* label;
    Value value;
    std::string text;
    int integer;
    bool boolean;
    double number;
};

void PrintTo(const Conversion& c, std::ostream* os) { *os << c.label; }

class ValueConversionTest : public ::testing::TestWithParam<Conversion> {};

TEST_P(ValueConversionTest, ConvertsToEveryKind) {
    const Conversion& c = GetParam();
    EXPECT_EQ(c.value.asString(), c.text);
    EXPECT_EQ(c.value.asInt(), c.integer);
    EXPECT_EQ(c.value.asBool(), c.boolean);
    EXPECT_DOUBLE_EQ(c.value.asDouble(), c.number);
    // Floats have no column of their own; the expected double is narrowed instead.
    EXPECT_FLOAT_EQ(c.value.asFloat(), static_cast<float>(c.number));
}

// Numbers beyond the int range stop at its end, so 1e10 and the text "99999999999" both give
// INT_MAX. Fractions are cut towards zero, so -1.9 gives -1. Text is read as a number from its
// start, after any spaces, and what follows is ignored. As a bool, the text "true" is true
// although its int is 0, while "abc" and "0" are false.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueConversionTest,
    ::testing::Values(
        Conversion{"null", Value(), "", 0, false, 0.0}, Conversion{"true", Value(true), "true", 1, true, 1.0},
        Conversion{"false", Value(false), "false", 0, false, 0.0}, Conversion{"int", Value(3), "3", 3, true, 3.0},
        Conversion{"zero", Value(0), "0", 0, false, 0.0}, Conversion{"negative", Value(-42), "-42", -42, true, -42.0},
        Conversion{"intMin", Value(INT_MIN), "-2147483648", INT_MIN, true, -2147483648.0},
        Conversion{"float", Value(2.5f), "2.5", 2, true, 2.5},
        // A float's text is its own shortest form, not that of the nearest double.
        Conversion{"floatTenth", Value(0.1f), "0.1", 0, true, static_cast<double>(0.1f)},
        Conversion{"doubleTruncates", Value(-1.9), "-1.9", -1, true, -1.9},
        Conversion{"doubleTooBig", Value(1e10), "1e+10", INT_MAX, true, 1e10},
        Conversion{"digits", Value("42"), "42", 42, true, 42.0},
        Conversion{"leadingDigits", Value("42abc"), "42abc", 42, true, 42.0},
        Conversion{"signedWithSpace", Value("  -7"), "  -7", -7, true, -7.0},
        Conversion{"noDigits", Value("abc"), "abc", 0, false, 0.0}, Conversion{"empty", Value(""), "", 0, false, 0.0},
        Conversion{"textTrue", Value("true"), "true", 0, true, 0.0},
        Conversion{"textFalse", Value("false"), "false", 0, false, 0.0},
        Conversion{"textZero", Value("0"), "0", 0, false, 0.0},
        Conversion{"decimalText", Value("3.9"), "3.9", 3, true, 3.9},
        Conversion{"hugeText", Value("99999999999"), "99999999999", INT_MAX, true, 99999999999.0},
        Conversion{"japanese", Value("ぴよ"), "ぴよ", 0, false, 0.0},
        Conversion{"map", Value(ValueMap{{"a", Value(1)}}), "", 0, false, 0.0},
        Conversion{"vector", Value(ValueVector{Value(1)}), "", 0, false, 0.0}),
    [](const ::testing::TestParamInfo<Conversion>& row) { return std::string(row.param.label); });

// The list is emptied in a copy of the copy and then assigned back, so a shared inner container
// would show up as a size other than 2 in the original. The move at the end must carry the changed
// content along.
TEST(ValueTest, CopiesAreIndependentDeepCopies) {
    Value original(ValueMap{{"list", Value(ValueVector{Value(1), Value("two")})}});
    Value copy = original;
    ValueMap changed = copy.asValueMap();
    changed["list"] = Value(ValueVector{});
    copy = Value(changed);
    EXPECT_EQ(original.mapRef().at("list").vectorRef().size(), 2u);
    EXPECT_NE(original, copy);
    Value moved = std::move(copy);
    EXPECT_TRUE(moved.mapRef().at("list").vectorRef().empty());
}

// The references are used before the temporary Value they were asked from ends; they are not kept
// for later.
TEST(ValueTest, ContainersReadAsEmptyFromOtherKinds) {
    EXPECT_TRUE(Value(5).mapRef().empty());
    EXPECT_TRUE(Value("x").vectorRef().empty());
    EXPECT_TRUE(Value().asValueMap().empty());
}

TEST(ValueTest, EqualityComparesKindAndContent) {
    EXPECT_EQ(Value(3), Value(3));
    // Both sides convert to the same int, but equality does not convert, so an int and a double
    // differ.
    EXPECT_NE(Value(3), Value(3.0));
    EXPECT_NE(Value("3"), Value(3));
    EXPECT_EQ(Value(ValueVector{Value("a")}), Value(ValueVector{Value("a")}));
}
}  // namespace
