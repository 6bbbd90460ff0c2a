#pragma once
#include "Common/DataManager.h"
#include "engine/base/Log.h"
#include "engine/base/Seams.h"
#include "engine/base/UserDefault.h"
#include "game/common/GameDataFixture.h"
#include "support/ValuePrint.h"

namespace testsupport {

// A fresh install with the clock pinned a little before midnight UTC.
class DataManagerTest : public gametest::GameDataFixture {
protected:
    static constexpr int64_t kNow = 1736002799;  // 2025-01-04 14:59:59 UTC

    void SetUp() override {
        GameDataFixture::SetUp();
        engine::WallClock::set(kNow);
    }

    common::DataManager& data() { return *common::DataManager::getInstance(); }
    engine::UserDefault& store() { return *engine::UserDefault::getInstance(); }
};

}  // namespace testsupport
