/*
 * Clock texts are read at the offset in force now, not at the moment they name.
 */
#include "desktop/core/session/LocalClock.h"

#include <ctime>

#include "desktop/core/session/RunnerOptions.h"
#include "engine/base/Seams.h"

namespace desktop {

int64_t currentUtcOffset() {
    const int64_t now = engine::WallClock::now();
    std::tm local = engine::LocalTime::at(now);
    // timegm takes local fields as UTC: 09:00 local at 00:00 UTC gives 32400.
    return static_cast<int64_t>(timegm(&local)) - now;
}

ClockReading readLocalClock(const std::string& text) { return readClock(text, static_cast<int>(currentUtcOffset())); }

std::optional<int64_t> parseLocalClock(const std::string& text) { return readLocalClock(text).seconds; }

}  // namespace desktop
