#pragma once
#include <gtest/gtest.h>

#include "Common/DataManager.h"
#include "engine/base/Log.h"
#include "engine/base/Seams.h"
#include "support/TempDir.h"
#include "support/ValuePrint.h"

namespace testsupport {

// A fresh install: an empty store in its own folder, a pinned clock and a fixed zone.
class DataManagerTest : public ::testing::Test {
protected:
    static constexpr int64_t kNow = 1736002799;  // 2025-01-04 14:59:59 UTC

    void SetUp() override {
        engine::WallClock::set(kNow);
        engine::LocalTime::setUtcOffset(0);
        engine::Log::startCapture();
        engine::Log::clearCaptured();
    }
    void TearDown() override {
        engine::Log::setSink({});
        engine::Log::stopCapture();
        engine::Log::clearCaptured();
        engine::WallClock::reset();
        engine::LocalTime::reset();
    }

    common::DataManager& data() { return *common::DataManager::getInstance(); }
    engine::UserDefault& store() { return *engine::UserDefault::getInstance(); }
    // What the store holds under `key`, as text; "<unset>" for a key never written.
    std::string stored(const std::string& key) { return store().getStringForKey(key, "<unset>"); }

    StoreSandbox sandbox_;
};

}  // namespace testsupport
