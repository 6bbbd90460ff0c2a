// Reading a 200 KB property list, beside plistutil converting the same file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/PropertyList.h"
#include "support/TempDir.h"

namespace {
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

constexpr std::uintmax_t kTargetBytes = 200 * 1024;

// Records shaped like the game's content: texts (Japanese too), numbers, flags and nesting.
Value contentLikeRecords() {
    ValueVector records;
    for (int i = 0;; ++i) {
        ValueMap record{{"key", Value(std::to_string(i))},
                        {"name", Value("ぴよ丸の第" + std::to_string(i) + "形態")},
                        {"level", Value(i % 40)},
                        {"probability", Value(0.125 * (i % 8))},
                        {"default_open", Value(i % 3 == 0)},
                        {"evolution", Value(ValueVector{Value(std::to_string(i + 1)), Value(std::to_string(i + 2))})},
                        {"talk", Value(ValueMap{{"chara", Value(1 + i % 5)}, {"text", Value("こんにちは、世界！")}})}};
        records.push_back(Value(std::move(record)));
        if (i % 50 == 49 && engine::PropertyList::toXml(Value(records)).size() >= kTargetBytes) break;
    }
    return Value(std::move(records));
}

struct Files {
    testsupport::TempDir dir{"rg-bench"};
    std::string big;
    std::string tiny;
    Files() {
        big = dir.path() + "/records.plist";
        tiny = dir.path() + "/tiny.plist";
        engine::PropertyList::writeToFile(contentLikeRecords(), big);
        engine::PropertyList::writeToFile(Value(ValueVector{Value(1)}), tiny);
    }
};

Files& files() {
    static Files f;
    return f;
}

void BM_ReadPlist200KB(benchmark::State& state) {
    const std::string& path = files().big;
    size_t records = 0;
    for (auto _ : state) {
        ValueVector v = engine::PropertyList::readVectorFromFile(path);
        records = v.size();
        benchmark::DoNotOptimize(v);
    }
    state.counters["records"] = static_cast<double>(records);
    state.counters["file_KB"] = static_cast<double>(std::filesystem::file_size(path)) / 1024.0;
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_ReadPlist200KB)->Unit(benchmark::kMillisecond);

// plistutil reads the XML file and writes it in binary form; it runs as its own process, so
// these two are timed by the wall clock (the waiting parent uses almost no CPU).
void runPlistutil(benchmark::State& state, const std::string& path) {
    const std::string command = "plistutil -i '" + path + "' -o /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("plistutil failed (is libplist-utils installed?)");
            break;
        }
    }
}

void BM_PlistutilConvert200KB(benchmark::State& state) { runPlistutil(state, files().big); }
BENCHMARK(BM_PlistutilConvert200KB)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same on a one-value file: the cost of starting the process, to subtract from the above.
void BM_PlistutilConvertTinyFile(benchmark::State& state) { runPlistutil(state, files().tiny); }
BENCHMARK(BM_PlistutilConvertTinyFile)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace
