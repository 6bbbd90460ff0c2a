// The platform log: each line carries its tag, through the engine's log.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/platform/PlatformLog.h"

namespace engine {
namespace {

TEST(PlatformLogTest, LinesCarryTheirTag) {
    Log::startCapture();
    Log::clearCaptured();
    PlatformLog::debug("main", "started %d of %s", 1, "two");
    PlatformLog::debug(nullptr, "no tag");
    PlatformLog::debug("main", "%s", "");
    const std::vector<std::string> want = {"D/main: started 1 of two", "D/?: no tag", "D/main: "};
    EXPECT_EQ(Log::captured(), want);
    Log::stopCapture();
    Log::clearCaptured();
}

}  // namespace
}  // namespace engine
