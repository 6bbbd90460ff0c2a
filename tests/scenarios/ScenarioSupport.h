#pragma once
// Runs the desktop runner headless from a script, as the program does, with its own data and
// output folders and the records kept in memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/core/HeadlessRun.h"
#include "desktop/core/record/EventRecorder.h"
#include "desktop/core/render/Image.h"
#include "support/TempDir.h"

namespace scenario {

class HeadlessRun {
public:
    HeadlessRun() {
        options.contentRoot = RG_TEST_CONTENT;
        options.dataDir = data.path();
        options.outDir = out.path();
        options.withJvm = false;
        options.seed = 1;
        options.utcOffsetSeconds = 9 * 3600;
        options.clock = "2026-04-01T09:00:00";
        recorder.keepInMemory(true);
    }

    // Parses and runs the script; a script that does not parse fails the test.
    desktop::HeadlessOutcome run(const std::string& scriptText) {
        const desktop::ScriptParse parsed = desktop::parseScript(scriptText);
        EXPECT_TRUE(parsed.ok) << parsed.error;
        outcome = desktop::runHeadless(options, parsed.script, recorder);
        return outcome;
    }

    std::vector<std::string> scenes() const {
        std::vector<std::string> names;
        for (const auto& r : recorder.recordsOf("scene")) names.push_back(r["scene"].get<std::string>());
        return names;
    }
    bool logged(const std::string& fragment) const {
        for (const auto& r : recorder.recordsOf("log"))
            if (r["line"].get<std::string>().find(fragment) != std::string::npos) return true;
        return false;
    }
    desktop::Image screenshot(const std::string& name) const {
        return desktop::Image::decode(testsupport::readBytes(out.file(name)));
    }

    testsupport::TempDir data;
    testsupport::TempDir out;
    desktop::RunnerOptions options;
    desktop::EventRecorder recorder;
    desktop::HeadlessOutcome outcome;
};

}  // namespace scenario
