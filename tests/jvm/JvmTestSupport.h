#pragma once
// The JVM tests: one embedded JVM per test process, started with the JVM's extra JNI checks
// (under which a JNI call made with a Java exception pending is fatal), and a private store, on
// a fresh process state.
#include <gtest/gtest.h>

#include <optional>

#include "engine/base/Log.h"
#include "host/calls/HostCallLog.h"
#include "host/jvm/EmbeddedJvm.h"
#include "host/jvm/JavaHostControl.h"
#include "support/ProcessReset.h"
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
        store_.emplace();
        host::JavaHostControl::setTallixTexts("1.0.0", "installation-1");
        engine::Log::startCapture();
    }
    void TearDown() override {
        testsupport::resetProcess();
        store_.reset();
    }

    static std::vector<host::HostCall> calls() { return host::HostCallLog::calls(); }

private:
    std::optional<StoreSandbox> store_;
};

}  // namespace testsupport
