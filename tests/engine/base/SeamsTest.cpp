/*
 * Pins down the replaceable sources of wall time, local time zone and random numbers that engine
 * code draws on. Their state sits behind static functions and outlasts a single call, so the tests
 * set, seed or script it before reading. The clock test expects an unpinned clock on entry and
 * unpins it again before it ends.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/base/Seams.h"

namespace {
using engine::LocalTime;
using engine::Random;
using engine::WallClock;

class SeamsTest : public ::testing::Test {};

TEST_F(SeamsTest, WallClockIsRealUntilPinnedAndMovesOnlyByAdvance) {
    const auto real =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_FALSE(WallClock::isFixed());
    // Two seconds of slack allow for the second ticking over between the two clock readings.
    EXPECT_NEAR(static_cast<double>(WallClock::now()), static_cast<double>(real), 2.0);

    WallClock::set(1000);
    EXPECT_EQ(WallClock::now(), 1000);
    EXPECT_EQ(WallClock::now(), 1000);
    WallClock::advance(-30);
    EXPECT_EQ(WallClock::now(), 970);
    WallClock::reset();
    EXPECT_FALSE(WallClock::isFixed());
}

// One table row: an offset in seconds east of UTC, a Unix time, and the expected local date. With
// 9 * 3600, 14:59:59 UTC becomes 23:59:59 on the 4th, and one second later it is hour 0 of the
// 5th; -15 * 3600 lands on the 3rd at 23:59:59.
struct LocalDate {
    int utcOffset;
    int64_t time;
    int year, month, day, hour;
};

class LocalTimeTest : public SeamsTest, public ::testing::WithParamInterface<LocalDate> {};

TEST_P(LocalTimeTest, GivesTheLocalDateOfTheOffset) {
    const LocalDate& c = GetParam();
    LocalTime::setUtcOffset(c.utcOffset);
    const std::tm t = LocalTime::at(c.time);
    // std::tm counts years from 1900 and months from 0, so January 2025 arrives as 125 and 0.
    EXPECT_EQ(t.tm_year + 1900, c.year);
    EXPECT_EQ(t.tm_mon + 1, c.month);
    EXPECT_EQ(t.tm_mday, c.day);
    EXPECT_EQ(t.tm_hour, c.hour);
}

// 1736002799 is 2025-01-04 14:59:59 UTC.
INSTANTIATE_TEST_SUITE_P(Table, LocalTimeTest,
                         ::testing::Values(LocalDate{0, 1736002799, 2025, 1, 4, 14},
                                           LocalDate{9 * 3600, 1736002799, 2025, 1, 4, 23},
                                           LocalDate{9 * 3600, 1736002800, 2025, 1, 5, 0},
                                           LocalDate{-5 * 3600, 1736002799, 2025, 1, 4, 9},
                                           LocalDate{-15 * 3600, 1736002799, 2025, 1, 3, 23}));

TEST_F(SeamsTest, ScriptedDrawsComeFirstThenTheSeededSequenceRepeats) {
    Random::seed(42);
    Random::script({7, 0xffffffffu});
    EXPECT_EQ(Random::draw32(), 7u);
    EXPECT_EQ(Random::draw32(), 0xffffffffu);
    // Scripted draws must not advance the seeded sequence: a and b have to equal the first two
    // draws after a fresh seed(42) below.
    const uint32_t a = Random::draw32();
    const uint32_t b = Random::draw32();
    // Scripted and seeded draws both count: 2 + 2.
    EXPECT_EQ(Random::drawCount(), 4u);

    Random::reset();
    Random::seed(42);
    EXPECT_EQ(Random::draw32(), a);
    EXPECT_EQ(Random::draw32(), b);
    EXPECT_EQ(Random::drawCount(), 2u);
}

// The top bit is masked off, not shifted out: 0x80000000 gives 0 and 5 stays 5, where a shift
// would give 0x40000000 and 2.
TEST_F(SeamsTest, Lrand48DrawIsNonNegative31Bits) {
    Random::script({0xffffffffu, 0x80000000u, 5u});
    EXPECT_EQ(Random::drawLrand48(), 0x7fffffffL);
    EXPECT_EQ(Random::drawLrand48(), 0L);
    EXPECT_EQ(Random::drawLrand48(), 5L);
}
}  // namespace
