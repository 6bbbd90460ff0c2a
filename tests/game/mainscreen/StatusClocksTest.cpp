/*
 * Checks the arithmetic behind the scratch and summon countdowns with plain numbers: times go in
 * as arguments, so no scene, store or clock is needed. A recovery period is 600 s and lives stop
 * at five. catchUpScratch works from the seconds left and the seconds gone, while scratchOnEntry
 * and restoredSummonRest work from stored times. The stored time that one call returns is fed into
 * a later one to show that nothing is credited twice or lost.
 */
#include <gtest/gtest.h>

#include <climits>

#include "GameItems/StatusClocks.h"

namespace {

// expectPeriods counts the periods that ended, even those that could add no life because the lives
// were full.
struct CatchUpCase {
    const char* what;
    int lives, left, elapsed;
    int expectLives, expectLeft, expectPeriods;
};

// The first period ends after left seconds, later ones every 600. With 1 s left and 5000 s gone,
// 4999 s remain after the first: eight more periods and 199 s, so nine periods and 600 - 199 = 401
// s left. A period that ends exactly now leaves 600, not 0.
TEST(StatusClocksTest, ScratchCatchUpCreditsEveryPeriodThatEndedWhileAway) {
    const CatchUpCase cases[] = {
        {"an ordinary tick", 3, 200, 1, 3, 199, 0},
        {"the last second of a period", 3, 1, 1, 4, 600, 1},
        {"650 s away with 100 s left", 3, 100, 650, 4, 50, 1},
        {"150 s away with 100 s left: the life is due at once", 3, 100, 150, 4, 550, 1},
        {"590 s away with 100 s left", 2, 100, 590, 3, 110, 1},
        {"650 s away with 500 s left", 1, 500, 650, 2, 450, 1},
        {"a gap shorter than the rest", 3, 10, 9, 3, 1, 0},
        {"exactly the rest", 3, 10, 10, 4, 600, 1},
        {"two whole periods after the rest", 1, 100, 1300, 4, 600, 3},
        {"5000 s away with 1 s left fills the lives", 0, 1, 5000, 5, 401, 9},
        {"already full", 5, 300, 400, 5, 500, 1},
    };
    for (const CatchUpCase& c : cases) {
        const StatusClocks::ScratchCatchUp got = StatusClocks::catchUpScratch(c.lives, c.left, c.elapsed);
        EXPECT_EQ(got.lives, c.expectLives) << c.what;
        EXPECT_EQ(got.timeLeft, c.expectLeft) << c.what;
        EXPECT_EQ(got.periods, c.expectPeriods) << c.what;
    }
}

// Adding anything to INT_MAX would overflow an int. Whatever the gap, the rest must stay within 1
// to 600.
TEST(StatusClocksTest, ScratchCatchUpSurvivesTheLongestGap) {
    const StatusClocks::ScratchCatchUp got = StatusClocks::catchUpScratch(0, 600, INT_MAX);
    EXPECT_EQ(got.lives, 5);
    EXPECT_GE(got.timeLeft, 1);
    EXPECT_LE(got.timeLeft, 600);
}

struct EntryCase {
    const char* what;
    int elapsed;
    int expectPeriods, expectCountdown, expectPreviousShift;
};

// The shift drops whole periods and keeps the part already waited: 1300 s move the time by 1200,
// and the other 100 s shorten the countdown to 500.
TEST(StatusClocksTest, ScratchEntryCreditsWholePeriodsAndMovesThePreviousPlayTime) {
    const int now = 1'000'000;
    const EntryCase cases[] = {
        {"fresh period", 0, 0, 600, 0},
        {"part of a period", 100, 0, 500, 0},
        {"exactly one period: one life and a full countdown", 600, 1, 600, 600},
        {"1300 s", 1300, 2, 500, 1200},
        {"clock set back: nothing credited, a fresh period", -700, 0, 600, -700},
    };
    for (const EntryCase& c : cases) {
        const StatusClocks::ScratchEntry got = StatusClocks::scratchOnEntry(now, now - c.elapsed);
        EXPECT_EQ(got.periods, c.expectPeriods) << c.what;
        EXPECT_EQ(got.countdown, c.expectCountdown) << c.what;
        EXPECT_EQ(got.previousPlayTime, now - c.elapsed + c.expectPreviousShift) << c.what;
    }
}

// The first call returns start + 1200, so the second one sees 200 s instead of 1400.
TEST(StatusClocksTest, ARelaunchDoesNotCreditTheSamePeriodsAgain) {
    const int start = 1'000'000;
    const StatusClocks::ScratchEntry first = StatusClocks::scratchOnEntry(start + 1300, start);
    EXPECT_EQ(first.periods, 2);
    const StatusClocks::ScratchEntry second = StatusClocks::scratchOnEntry(start + 1400, first.previousPlayTime);
    EXPECT_EQ(second.periods, 0);
    EXPECT_EQ(second.countdown, 400);
}

struct RestCase {
    const char* what;
    int elapsed, interval;
    int expectRest;
};

// The rest is the interval minus the time gone, held between 0 and the interval: 60 - 45 = 15, and
// a clock 500 s back gives 60 instead of 560.
TEST(StatusClocksTest, SummonRestIsRestoredWithinTheInterval) {
    const int now = 2'000'000;
    const RestCase cases[] = {
        {"just started", 0, 60, 60},    {"part way", 45, 60, 15},
        {"the last second", 59, 60, 1}, {"interval passed: fill the field", 60, 60, 0},
        {"long ago", 100000, 40, 0},    {"clock set back: at most the interval", -500, 60, 60},
    };
    for (const RestCase& c : cases) {
        EXPECT_EQ(StatusClocks::restoredSummonRest(now, now - c.elapsed, c.interval), c.expectRest) << c.what;
    }
}

// The two functions must be inverses. A rest of 10 is stored as 50 s ago, which reads back as 10
// now and as 5 five seconds later; a rest of 1 has run out by then.
TEST(StatusClocksTest, ACountdownStartedWithARestIsRestoredWithTheSameRest) {
    const int now = 2'000'000;
    for (int rest : {1, 10, 59, 60}) {
        const int previous = StatusClocks::previousSummonsTimeFor(now, 60, rest);
        EXPECT_EQ(StatusClocks::restoredSummonRest(now, previous, 60), rest);
        EXPECT_EQ(StatusClocks::restoredSummonRest(now + 5, previous, 60), rest > 5 ? rest - 5 : 0);
    }
}

}  // namespace
