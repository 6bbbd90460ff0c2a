#pragma once
// Shared ground for the game-data tests: a fresh store in a temporary data folder, the
// sample content (or a small content folder a test writes), fixed clock and time zone,
// captured log lines and a recording audio back end, on a fresh process state.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/base/Value.h"
#include "support/ContentOverlay.h"
#include "support/TempDir.h"

namespace engine {
class RecordingAudioBackend;
}

namespace gametest {

class GameDataFixture : public ::testing::Test {
protected:
    // 2025-01-05 00:00:00 UTC
    static constexpr int64_t kStartTime = 1736035200;

    void SetUp() override;
    void TearDown() override;

    // Switches the content root to an empty temporary folder that writeContent() fills.
    void useOwnContent();
    // Writes a property list under the current own content folder.
    void writeContent(const std::string& path, const engine::Value& root);

    // The store file is closed and opened again, as after a relaunch.
    void relaunchStore();
    // What the store holds under `key`, as text; "<unset>" for a key never written.
    static std::string stored(const std::string& key);

    engine::RecordingAudioBackend* audio = nullptr;

private:
    std::optional<testsupport::StoreSandbox> store_;
    std::optional<testsupport::ContentOverlay> ownContent_;
};

// Builders for content records in tests.
engine::Value map(std::initializer_list<std::pair<const std::string, engine::Value>> entries);
engine::Value vec(std::initializer_list<engine::Value> values);

}  // namespace gametest
