// The busiest main screen, headless: 12 prey walking, 100 EXP items of which 40 were presented
// with physics bodies (and fell onto the floor), the status header counting down. Time per
// frame, with the field rebuilt outside the timing before its items would fade away.
// Goal: under 0.3 ms a frame (2 % of a 60 fps frame).
#include <benchmark/benchmark.h>

#include "Common/DataManager.h"
#include "Common/PointManager.h"
#include "EnemyCharacter.h"
#include "GameItems/ExpItem.h"
#include "GameItems/MenuLayer.h"
#include "MainGame.h"
#include "bench/FieldFill.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Seams.h"
#include "engine/base/Settings.h"
#include "engine/base/UserDefault.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/TempDir.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSettleFrames = 240;   // presented items fall and come to rest
// Counted after settling, so an item lives 240 + 600 = 840 frames, or 14 s. Raising the two
// constants by 60 frames in total would reach the 15 s at which items fade.
constexpr int kRebuildFrames = 600;  // well before the first item fades (15 s)
constexpr int64_t kStart = 1736035200;

// Made on first use and kept until the program ends, so the folder outlasts repeated runs of the
// benchmark function.
testsupport::TempDir& dataDir() {
    static testsupport::TempDir dir("rg-bench");
    return dir;
}

// Not owned: the scene holds the screen, and each rebuild replaces both.
MainGame* g_screen = nullptr;
int g_framesSinceBuild = 0;
double g_playTime = 0.0;

// The clock takes whole seconds, cut down: after 90 frames play time is 1.5 s and the clock reads
// kStart + 1. It is set first so that the frame sees its own time.
void step() {
    g_playTime += static_cast<double>(kFrame);
    engine::WallClock::set(kStart + static_cast<int64_t>(g_playTime));
    engine::Director::getInstance()->mainLoop(kFrame);
}

void buildField() {
    engine::Director::reset();
    engine::NotificationCenter::reset();
    g_playTime = 0.0;
    engine::WallClock::set(kStart);
    common::DataManager* data = common::DataManager::getInstance();
    data->setMainCharacterLevel(2);
    data->setMainCharacterKey(engine::Value("2"));
    data->setEnemyPrevSummonsTime(static_cast<int>(kStart) - 1);  // a countdown of 59 s runs
    common::PointManager::setEnemyAdventMaxUpEnabled(true);       // a field of 12

    engine::Scene* scene = MainGame::createScene();
    engine::Director::getInstance()->runWithScene(scene);
    engine::Director::getInstance()->mainLoop(0.0f);
    g_screen = dynamic_cast<MainGame*>(scene->getChildByTag(MainGame::kSceneTag));

    bench::fillBusiest(g_screen);
    for (int i = 0; i < kSettleFrames; ++i) step();
    g_framesSinceBuild = 0;
}

void BM_BusiestMainScreenFrame(benchmark::State& state) {
    engine::Log::setSink([](const std::string&) {});
    engine::Settings::set("RG_DATA_DIR", dataDir().path());
    engine::UserDefault::getInstance()->close();
    engine::FileUtils::setContentRoot(RG_TEST_CONTENT);
    engine::Random::seed(11);
    buildField();
    for (auto _ : state) {
        // Checked before the step, so each field gives at most 600 timed frames; the pause keeps
        // the rebuild and its 240 settling frames out of the result.
        if (g_framesSinceBuild == kRebuildFrames) {
            state.PauseTiming();
            buildField();
            state.ResumeTiming();
        }
        step();
        ++g_framesSinceBuild;
    }
    // Read before the reset below, which ends the scene that g_screen points into.
    state.counters["prey"] = static_cast<double>(g_screen->__getEnemyCount());
    state.counters["items"] = static_cast<double>(g_screen->__getExpItemCount());
    state.counters["countdown"] = static_cast<double>(g_screen->getMenuLayer()->getAdventTimeLeft());
    engine::Director::reset();
    engine::AutoreleasePool::drain();
}

}  // namespace

BENCHMARK(BM_BusiestMainScreenFrame)->Unit(benchmark::kMicrosecond);
