#pragma once
// The headless program as a library call: launches a session from the options, runs the
// script against it with screenshots rendered in software, and records everything.
#include <string>

#include "desktop/core/script/Script.h"
#include "desktop/core/session/RunnerOptions.h"

namespace desktop {

class EventRecorder;

struct HeadlessOutcome {
    bool launched = false;
    bool completed = false;  // every step ran
    std::string error;
    uint64_t frames = 0;
    int exitCode() const { return completed ? 0 : launched ? 1 : 2; }
};

// The script run when none is given: the start-up road, with a screenshot at its end.
Script defaultHeadlessScript();

// Headless runs are reproducible: unless given, the zone is +09:00, the clock
// 2026-04-01T09:00:00 in that zone, the seed 1, and the record goes to OUT/record.jsonl.
void applyHeadlessDefaults(RunnerOptions& options);

// `recorder` gets the run's records (it is attached for the length of the run).
HeadlessOutcome runHeadless(const RunnerOptions& options, const Script& script, EventRecorder& recorder);

}  // namespace desktop
