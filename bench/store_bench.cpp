// The key-value store: one flushed write, and the badge reset's burst of 500 flushed writes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "Common/DataManager.h"
#include "engine/base/Settings.h"
#include "engine/base/UserDefault.h"
#include "support/TempDir.h"

namespace {
// The store lives in its own folder on the same disk as the per-user data folder.
testsupport::TempDir& dataDir() {
    static testsupport::TempDir dir("rg-bench");
    static const bool pointed = [] {
        engine::Settings::set("RG_DATA_DIR", dir.path());
        return true;
    }();
    (void)pointed;
    return dir;
}

double percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0.0;
    const auto at = static_cast<size_t>(p * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<long>(at), samples.end());
    return samples[at];
}

using Clock = std::chrono::steady_clock;

void BM_FlushedWrite(benchmark::State& state) {
    dataDir();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    std::vector<double> micros;
    micros.reserve(1 << 16);
    int exp = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        store->setIntegerForKey("sim_current_exp", ++exp);
        store->flush();
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    state.counters["median_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
}
BENCHMARK(BM_FlushedWrite);

// One key per quest, story, form and prey, each written and flushed on its own.
void BM_BadgeResetBurstOf500(benchmark::State& state) {
    dataDir();
    common::DataManager* data = common::DataManager::getInstance();
    std::vector<std::string> ids;
    for (int i = 0; i < 500; ++i) ids.push_back("badge_" + std::to_string(i));
    std::vector<double> millis;
    bool flag = false;
    for (auto _ : state) {
        flag = !flag;
        const auto start = Clock::now();
        for (const auto& id : ids) data->setBatchList(id.c_str(), flag);
        millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["median_ms"] = percentile(millis, 0.5);
    state.counters["max_ms"] = percentile(millis, 1.0);
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_BadgeResetBurstOf500)->Unit(benchmark::kMillisecond);
}  // namespace
