#pragma once
// The JVM tests: one embedded JVM per test process, started with the JVM's extra JNI checks
// (under which a JNI call made with a Java exception pending is fatal), and a private store.
#include <gtest/gtest.h>

#include <optional>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Settings.h"
#include "host/calls/HostCallLog.h"
#include "host/jvm/EmbeddedJvm.h"
#include "host/jvm/JavaHostControl.h"
#include "support/TempDir.h"

namespace testsupport {

inline const char* activityClass() { return "org/raisegame/host/AppActivity"; }

class JvmTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        host::JvmOptions options;
        options.checkJni = true;
        ASSERT_TRUE(host::EmbeddedJvm::start(options));
    }
    void SetUp() override {
        ASSERT_TRUE(host::EmbeddedJvm::isRunning());
        engine::Settings::resetAll();
        store_.emplace();  // after the settings reset, which would drop its data folder
        host::JavaHostControl::setTallixTexts("1.0.0", "installation-1");
        host::HostCallLog::clear();
        engine::MainThreadQueue::runPending();
        engine::Log::startCapture();
        engine::Log::clearCaptured();
    }
    void TearDown() override {
        engine::Log::stopCapture();
        store_.reset();
        engine::Settings::resetAll();
    }

    static std::vector<host::HostCall> calls() { return host::HostCallLog::calls(); }

private:
    std::optional<StoreSandbox> store_;
};

}  // namespace testsupport
