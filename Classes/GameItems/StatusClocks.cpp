/*
 * Does the clock arithmetic on whole seconds and keeps no state, so a caller must store what each
 * result returns. Values are widened to long long first, because the difference of two ints can
 * overflow an int.
 */
#include "GameItems/StatusClocks.h"

#include <algorithm>
#include <climits>

namespace StatusClocks {

int addClamped(int value, long long delta) {
    const long long sum = static_cast<long long>(value) + delta;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

ScratchCatchUp catchUpScratch(int lives, int timeLeft, int elapsed) {
    ScratchCatchUp result;
    const long long left = std::max(timeLeft, 0);
    const long long d = std::max(elapsed, 0);
    if (d < left) {
        result.lives = lives;
        result.timeLeft = static_cast<int>(left - d);
        return result;
    }
    // The first life falls due when the time left is used up, and one more per full period after
    // it. With 2 lives, 100 seconds left and 750 elapsed, due is 1 + 650 / 600 = 2, giving 4 lives
    // and 550 seconds.
    const long long due = 1 + (d - left) / kScratchPeriod;
    result.periods = static_cast<int>(due);
    result.lives = static_cast<int>(std::min<long long>(static_cast<long long>(lives) + due, kScratchLivesMax));
    result.timeLeft = static_cast<int>(left + kScratchPeriod * due - d);
    return result;
}

ScratchEntry scratchOnEntry(int now, int previousPlayTime) {
    ScratchEntry entry;
    const long long elapsed = static_cast<long long>(now) - previousPlayTime;
    if (elapsed < 0) {
        entry.countdown = kScratchPeriod;
        entry.previousPlayTime = now;
        return entry;
    }
    const long long periods = elapsed / kScratchPeriod;
    entry.periods = static_cast<int>(std::min<long long>(periods, INT_MAX));
    entry.previousPlayTime = addClamped(previousPlayTime, periods * kScratchPeriod);
    entry.countdown = static_cast<int>(kScratchPeriod - (elapsed - periods * kScratchPeriod));
    return entry;
}

int restoredSummonRest(int now, int previousSummonsTime, int interval) {
    const long long elapsed = static_cast<long long>(now) - previousSummonsTime;
    if (elapsed >= interval) return 0;
    // A clock set back makes elapsed negative, so the rest is held at the interval; the inner max
    // keeps the clamp's bounds in order.
    return static_cast<int>(std::clamp<long long>(interval - elapsed, 1, std::max(interval, 1)));
}

int previousSummonsTimeFor(int now, int interval, int rest) {
    return addClamped(now, -(static_cast<long long>(interval) - rest));
}

}  // namespace StatusClocks
