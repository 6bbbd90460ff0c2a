#pragma once
// Determinism seams: the wall clock, the local time zone and the random draws.
// Real by default; tests set fixed values or scripted sequences.
#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>

namespace engine {

class WallClock {
public:
    // Whole seconds since the Unix epoch.
    static int64_t now();
    // Pins the clock to a fixed time (advance() moves it); reset() returns to the real clock.
    static void set(int64_t secondsSinceEpoch);
    static void advance(int64_t seconds);
    static void reset();
    static bool isFixed();
};

class LocalTime {
public:
    // Broken-down local time of `t` in the current time zone.
    static std::tm at(int64_t t);
    // Uses a fixed offset from UTC (seconds east) instead of the system zone.
    static void setUtcOffset(int seconds);
    static void reset();
};

class Random {
public:
    // Uniform 32-bit unsigned draw (arc4random).
    static uint32_t draw32();
    // The C library's lrand48 draw: a non-negative 31-bit number.
    static long drawLrand48();
    // Scripted values returned in order (then the fallback); tests only.
    static void script(std::deque<uint32_t> values);
    // Deterministic generator from a seed for every later draw.
    static void seed(uint64_t seed);
    // Counts draws taken since the last reset (for tests that check how many draws happen).
    static uint64_t drawCount();
    static void reset();
};

}  // namespace engine
