// Game-data costs on the sample content: the current-form record (read anew on every
// collected EXP item) and the badge reset's burst of flushed writes.
#include <benchmark/benchmark.h>

#include <string>

#include "Common/DataManager.h"
#include "Common/SimFunc.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "support/TempDir.h"

namespace {

// A store in a fresh temporary folder and the sample content, for one benchmark.
class Ground {
public:
    Ground() {
        engine::FileUtils::setContentRoot(RG_TEST_CONTENT);
        engine::Log::setSink([](const std::string&) {});
    }
    ~Ground() { engine::Log::setSink({}); }

private:
    testsupport::StoreSandbox store_;
};

void BM_GetMainCharacterInfo(benchmark::State& state) {
    Ground ground;
    // The last form in the file is the longest walk.
    common::DataManager::getInstance()->setMainCharacterLevel(7);
    common::DataManager::getInstance()->setMainCharacterKey(engine::Value("7d"));
    for (auto _ : state) {
        engine::ValueMap record = common::SimFunc::getMainCharacterInfo();
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_GetMainCharacterInfo)->Unit(benchmark::kMicrosecond);

// The share of the call that is reading and parsing the file.
void BM_ReadCharacterFile(benchmark::State& state) {
    Ground ground;
    for (auto _ : state) {
        engine::ValueMap root = engine::FileUtils::getValueMapFromFile("gameInfo/AllCharacters.plist");
        benchmark::DoNotOptimize(root);
    }
}
BENCHMARK(BM_ReadCharacterFile)->Unit(benchmark::kMicrosecond);

// One flushed write per quest, story, form and prey of the sample pack.
void BM_CreateBatchList(benchmark::State& state) {
    Ground ground;
    for (auto _ : state) common::SimFunc::createBatchList();
}
BENCHMARK(BM_CreateBatchList)->Unit(benchmark::kMillisecond);

}  // namespace
