// The desktop runner's costs: drawing the running scene to an offscreen 640 × 1136 frame
// (the main screen once the game reaches it; frames per second = 1 / time per iteration), and
// one headless frame of the game without drawing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "desktop/core/render/SceneRenderer.h"
#include "desktop/core/session/HostSession.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/base/UserDefault.h"
#include "engine/scene/Scene.h"

namespace {

// A launched game of a returning player, run until its main screen shows with a wave of prey
// walking on it.
class RunningGame {
public:
    explicit RunningGame(bool demo = false) {
        engine::Log::setSink([](const std::string&) {});  // the game's log lines are not measured
        dataDir_ = (std::filesystem::temp_directory_path() / "rg-desktop-bench").string();
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        engine::Settings::set("RG_DATA_DIR", dataDir_);
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setIntegerForKey("sim_main_character_level", 1);
        store->setStringForKey("sim_main_character_key", "1");
        store->setIntegerForKey("sim_total_game_clear", 1);
        store->close();

        desktop::RunnerOptions options;
        options.contentRoot = RG_TEST_CONTENT;
        options.dataDir = dataDir_;
        options.withJvm = false;
        options.seed = 1;
        options.clock = "1775001600";  // 2026-04-01
        options.demo = demo;
        session_ = std::make_unique<desktop::HostSession>(options, nullptr, nullptr);
        if (!session_->launch()) return;
        for (int i = 0; i < 60 * 20; ++i) {
            session_->runFrame();
            if (desktop::describeScene(session_->runningScene()).find("MainGame") != std::string::npos) break;
        }
        session_->advance(12.0);  // the first wave walks in
    }
    ~RunningGame() {
        session_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    desktop::HostSession& session() { return *session_; }

private:
    std::string dataDir_;
    std::unique_ptr<desktop::HostSession> session_;
};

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
