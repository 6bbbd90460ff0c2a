// The desktop runner's costs: drawing the running scene to an offscreen 640 × 1136 frame
// (the main screen once the game reaches it; frames per second = 1 / time per iteration), and
// one headless frame of the game without drawing.
#include <benchmark/benchmark.h>

#include "bench/RunningGame.h"
#include "desktop/core/render/SceneRenderer.h"

namespace {

using bench::RunningGame;

void BM_DrawRunningSceneOffscreen(benchmark::State& state) {
    desktop::SceneRenderer renderer;  // first, so labels are measured for real from the launch on
    RunningGame game;
    for (auto _ : state) {
        game.session().runFrame();
        benchmark::DoNotOptimize(renderer.render(game.session().runningScene()).data());
    }
    state.SetLabel(desktop::describeScene(game.session().runningScene()));
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawRunningSceneOffscreen)->Unit(benchmark::kMillisecond);

// The runner's demo scene: a full-screen picture, colour layers, Japanese labels, rotated and
// flipped sprites and a smoke particle system.
void BM_DrawDemoSceneOffscreen(benchmark::State& state) {
    desktop::SceneRenderer renderer;
    RunningGame game(true);
    for (auto _ : state) {
        game.session().runFrame();
        benchmark::DoNotOptimize(renderer.render(game.session().runningScene()).data());
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawDemoSceneOffscreen)->Unit(benchmark::kMillisecond);

void BM_HeadlessFrame(benchmark::State& state) {
    RunningGame game;
    for (auto _ : state) game.session().runFrame();
    state.SetLabel(desktop::describeScene(game.session().runningScene()));
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
