// How the frame cost grows with the field: a fresh main screen holding 10, 100 or 1,000 walking
// prey, dropped EXP items, presented EXP items (physics bodies, all arriving on one spot) or plain
// sprites; frames headless, and frames drawn at 640 × 1136, over one whole walk cycle of a prey. The
// `per_element` counter is the frame time divided by the count; goal: flat within 2× from 100 to
// 1,000 of every kind. Also the teardown of such a screen (scene replaced, every node freed).
#include <benchmark/benchmark.h>

#include <cmath>

#include "CharacterSprite.h"
#include "bench/FieldFill.h"
#include "bench/RunningGame.h"
#include "desktop/core/render/SceneRenderer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"

namespace {
using bench::FieldKind;

constexpr double kSettleSeconds = 1.5;     // entrances end, presented items land
constexpr float kFramesPerSecond = 60.0f;  // the runner's frame rate
// Every prey restarts its walk leg once in this many frames, so a window of them holds each restart.
const int kWalkCycleFrames = static_cast<int>(std::lround(CharacterSprite::kWalkDuration * kFramesPerSecond));

bench::RunningGame& game() {
    static bench::RunningGame running(false, false);
    return running;
}

desktop::SceneRenderer& renderer() {
    static desktop::SceneRenderer shared;
    return shared;
}

// Waves bring prey one by one, so their legs end in different frames: the prey join over one
// walk cycle, an equal share each frame, instead of all restarting in one frame.
void addPreyOverAWalkCycle(MainGame* screen, int count) {
    for (int frame = 0; frame < kWalkCycleFrames; ++frame) {
        const int first = count * frame / kWalkCycleFrames;
        const int next = count * (frame + 1) / kWalkCycleFrames;
        bench::addToField(screen, FieldKind::Prey, next - first, first);
        game().session().runFrame();
    }
}

// A new main screen with `count` elements of `kind`, settled.
void buildField(FieldKind kind, int count) {
    bench::RunningGame& g = game();
    engine::Director::getInstance()->replaceScene(MainGame::createScene());
    g.session().runFrame();
    g.session().runFrame();
    if (MainGame* screen = g.mainScreen()) {
        if (kind == FieldKind::Prey) {
            addPreyOverAWalkCycle(screen, count);
        } else {
            bench::addToField(screen, kind, count);
        }
    }
    g.session().advance(kSettleSeconds);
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
// they all rest on the floor. Goal: 100 items at most 0.4 ms a frame, 400 at most 1.5 ms.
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
BENCHMARK(BM_PresentOnOneSpot)->Arg(100)->Arg(400)->Iterations(3)->Unit(benchmark::kMillisecond);

// Every run measures one whole walk cycle: a shorter window can miss the frames where legs restart.
void growthArgs(benchmark::internal::Benchmark* b) {
    b->ArgsProduct({{0, 1, 2, 3}, {10, 100, 1000}})->Iterations(kWalkCycleFrames)->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_GrowthHeadless)->Apply(growthArgs);
BENCHMARK(BM_GrowthDrawn)->Apply(growthArgs);
BENCHMARK(BM_GrowthTeardown)->ArgsProduct({{0, 2, 3}, {100, 1000}})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
