#pragma once
// Clock texts read in the local time zone the seams are set to now, as both the --clock option
// and the script's clock steps take them.
#include <cstdint>
#include <optional>
#include <string>

namespace desktop {

// Seconds east of UTC that local time runs at now (from the local-time seam).
int64_t currentUtcOffset();
// Seconds since 1970, or YYYY-MM-DDTHH:MM:SS (or YYYY-MM-DD) local at currentUtcOffset().
std::optional<int64_t> parseLocalClock(const std::string& text);

}  // namespace desktop
