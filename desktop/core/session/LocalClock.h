#pragma once
// Clock texts read in the local time zone the seams are set to now, as both the --clock option
// and the script's clock steps take them.
#include <cstdint>
#include <optional>
#include <string>

#include "desktop/core/session/RunnerOptions.h"

namespace desktop {

// Seconds east of UTC that local time runs at now (from the local-time seam).
int64_t currentUtcOffset();
// Seconds since 1970, or YYYY-MM-DDTHH:MM:SS (or YYYY-MM-DD, midnight) local at currentUtcOffset();
// with the reason when the text names no moment (a day the month does not have, say).
ClockReading readLocalClock(const std::string& text);
std::optional<int64_t> parseLocalClock(const std::string& text);

}  // namespace desktop
