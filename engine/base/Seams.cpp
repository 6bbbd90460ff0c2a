/*
 * Supplies the time, the zone offset and the random numbers from file-wide state that a caller can
 * pin, falling back to the real source when nothing is pinned. Both kinds of random draw share one
 * path: scripted values go first, then the seeded generator, then the random device.
 */
#include "engine/base/Seams.h"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <random>

namespace engine {
namespace {
struct ClockState {
    std::optional<int64_t> fixed;
} gClock;

struct ZoneState {
    std::optional<int> offset;
} gZone;

struct RandomState {
    std::deque<uint32_t> scripted;
    std::optional<std::mt19937_64> seeded;
    std::random_device device;
    uint64_t count = 0;
};
RandomState& rng() {
    static RandomState r;
    return r;
}
}  // namespace

int64_t WallClock::now() {
    if (gClock.fixed) return *gClock.fixed;
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}
void WallClock::set(int64_t s) { gClock.fixed = s; }
// On an unpinned clock this pins it at the real time plus `s`, so it no longer ticks.
void WallClock::advance(int64_t s) { gClock.fixed = now() + s; }
void WallClock::reset() { gClock.fixed.reset(); }
bool WallClock::isFixed() { return gClock.fixed.has_value(); }

std::tm LocalTime::at(int64_t t) {
    std::tm out{};
    if (gZone.offset) {
        // Shifting the time and reading it as UTC yields the local fields: t = 0 with offset 3600
        // reads 01:00.
        time_t shifted = static_cast<time_t>(t + *gZone.offset);
        gmtime_r(&shifted, &out);
    } else {
        time_t tt = static_cast<time_t>(t);
        localtime_r(&tt, &out);
    }
    return out;
}
void LocalTime::setUtcOffset(int seconds) { gZone.offset = seconds; }
void LocalTime::reset() { gZone.offset.reset(); }

uint32_t Random::draw32() {
    auto& r = rng();
    ++r.count;
    if (!r.scripted.empty()) {
        uint32_t v = r.scripted.front();
        r.scripted.pop_front();
        return v;
    }
    if (r.seeded) return static_cast<uint32_t>((*r.seeded)() >> 32);
    return r.device();
}

// Clearing the top bit keeps the result non-negative: 0xffffffff becomes 0x7fffffff.
long Random::drawLrand48() { return static_cast<long>(draw32() & 0x7fffffffu); }

void Random::script(std::deque<uint32_t> values) { rng().scripted = std::move(values); }
// Scripted values still queued are used up before the seeded generator is asked.
void Random::seed(uint64_t s) { rng().seeded.emplace(s); }
uint64_t Random::drawCount() { return rng().count; }
void Random::reset() {
    auto& r = rng();
    r.scripted.clear();
    r.seeded.reset();
    r.count = 0;
}

}  // namespace engine
