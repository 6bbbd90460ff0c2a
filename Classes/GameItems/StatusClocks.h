#pragma once
// The arithmetic of the status header's two background clocks, kept apart from the nodes so
// that every case can be checked on its own. Times are whole seconds of the wall clock.
//
// Scratch lives come back one per 600 seconds up to 5; the stored previous play time is the
// start of the recovery period under way, and moves forward by every period credited, so a
// relaunch never credits the same period twice.
// The prey countdown keeps rest = interval - (now - previous summons time), so a later entry
// restores the same remaining time.
namespace StatusClocks {

constexpr int kScratchPeriod = 600;
constexpr int kScratchLivesMax = 5;

struct ScratchCatchUp {
    int lives = 0;     // after the credit, at most 5
    int timeLeft = 0;  // seconds to the next life
    int periods = 0;   // periods credited; the previous play time moves by 600 each
};

// One tick of the recovery countdown after `elapsed` seconds since the last tick, with
// `timeLeft` seconds that were still due: every period that ended meanwhile is credited.
ScratchCatchUp catchUpScratch(int lives, int timeLeft, int elapsed);

struct ScratchEntry {
    int periods = 0;           // whole periods since the previous play time (0 when the clock went back)
    int countdown = 0;         // seconds left in the period under way, 1 to 600
    int previousPlayTime = 0;  // the start of that period
};

// The credit when the main screen opens: whole periods since the previous play time. A clock
// set back before the previous play time credits nothing and starts a fresh period now.
ScratchEntry scratchOnEntry(int now, int previousPlayTime);

// The rest of a prey countdown restored on entry, 1 to `interval`; 0 when the interval has
// passed and the field is to be filled instead.
int restoredSummonRest(int now, int previousSummonsTime, int interval);

// The previous summons time that makes a countdown of `rest` seconds started now agree with
// the restore above.
int previousSummonsTimeFor(int now, int interval, int rest);

// Adds without leaving the int range (stored times are ints).
int addClamped(int value, long long delta);

}  // namespace StatusClocks
