// How the frame cost grows with the field: a fresh main screen holding 10, 100, 1,000 or 10,000
// walking prey, dropped EXP items, presented EXP items (physics bodies, all arriving on one spot)
// or plain sprites; one frame headless, and one frame drawn at 640 × 1136. The `per_element`
// counter is the frame time divided by the count; goal: flat within 2× from 100 to 10,000.
// Also the teardown of such a screen (scene replaced, every node freed).
#include <benchmark/benchmark.h>

#include "bench/FieldFill.h"
#include "bench/RunningGame.h"
#include "desktop/core/render/SceneRenderer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"

namespace {
using bench::FieldKind;

constexpr double kSettleSeconds = 1.5;  // entrances end, presented items land

bench::RunningGame& game() {
    static bench::RunningGame running(false, false);
    return running;
}

desktop::SceneRenderer& renderer() {
    static desktop::SceneRenderer shared;
    return shared;
}

// A new main screen with `count` elements of `kind`, settled.
void buildField(FieldKind kind, int count) {
    bench::RunningGame& g = game();
    engine::Director::getInstance()->replaceScene(MainGame::createScene());
    g.session().runFrame();
    g.session().runFrame();
    if (MainGame* screen = g.mainScreen()) bench::addToField(screen, kind, count);
    g.session().advance(kSettleSeconds);
}

// Frames measured per run: enough to average, few enough that no item fades out meanwhile.
// Presented items are measured over one window for every count: later frames, when more of
// them sleep on the floor, would make the smaller fields look cheaper than they are.
int64_t framesFor(FieldKind kind, int count) {
    if (kind == FieldKind::PresentedItems) return 20;
    return count >= 10000 ? 20 : count >= 1000 ? 60 : 240;
}

void report(benchmark::State& state, FieldKind kind, int count) {
    state.SetLabel(bench::fieldKindName(kind));
    state.counters["per_element"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_GrowthHeadless(benchmark::State& state) {
    const auto kind = static_cast<FieldKind>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    buildField(kind, count);
    for (auto _ : state) game().session().runFrame();
    report(state, kind, count);
}

void BM_GrowthDrawn(benchmark::State& state) {
    const auto kind = static_cast<FieldKind>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    buildField(kind, count);
    renderer().render(game().session().runningScene());  // the pictures are loaded outside the timing
    for (auto _ : state) {
        game().session().runFrame();
        benchmark::DoNotOptimize(renderer().render(game().session().runningScene()).data());
    }
    report(state, kind, count);
}

// Replacing a screen of `count` elements: the old tree leaves the stage and every node is freed.
void BM_GrowthTeardown(benchmark::State& state) {
    const auto kind = static_cast<FieldKind>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        buildField(kind, count);
        state.ResumeTiming();
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        game().session().runFrame();
        engine::AutoreleasePool::drain();
    }
    report(state, kind, count);
}

// A present of `count` items arriving on one spot, as a whole: from the moment they are added until
// they all rest on the floor. Goal: 60 items at most 0.2 ms a frame, 400 at most 1 ms.
void BM_PresentOnOneSpot(benchmark::State& state) {
    constexpr int kPresentFrames = 240;
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        engine::Director::getInstance()->replaceScene(MainGame::createScene());
        game().session().runFrame();
        game().session().runFrame();
        state.ResumeTiming();
        if (MainGame* screen = game().mainScreen()) bench::addToField(screen, FieldKind::PresentedItems, count);
        for (int i = 0; i < kPresentFrames; ++i) game().session().runFrame();
    }
    state.counters["per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * kPresentFrames,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PresentOnOneSpot)->Arg(60)->Arg(400)->Iterations(3)->Unit(benchmark::kMillisecond);

// Registered one by one: the frames measured differ by count, and one registration has one
// iteration count for all its arguments.
const bool kGrowthRegistered = [] {
    for (auto [name, run] : {std::pair{"BM_GrowthHeadless", &BM_GrowthHeadless}, {"BM_GrowthDrawn", &BM_GrowthDrawn}})
        for (int kind = 0; kind < 4; ++kind)
            for (int count : {10, 100, 1000, 10000})
                benchmark::RegisterBenchmark(name, run)
                    ->Args({kind, count})
                    ->Iterations(framesFor(static_cast<FieldKind>(kind), count))
                    ->Unit(benchmark::kMicrosecond);
    return true;
}();
BENCHMARK(BM_GrowthTeardown)
    ->ArgsProduct({{0, 2, 3}, {100, 1000, 10000}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
