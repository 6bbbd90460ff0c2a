#pragma once
// A launched game of a returning player in the desktop runner's session, run until its main
// screen shows (benchmarks of drawing and of whole frames).
#include <filesystem>
#include <memory>

#include "MainGame.h"
#include "desktop/core/session/HostSession.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/base/UserDefault.h"
#include "engine/scene/Scene.h"

namespace bench {

class RunningGame {
public:
    // `walkIn`: also wait until the first wave of prey has walked onto the field.
    explicit RunningGame(bool demo = false, bool walkIn = true) {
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
        if (walkIn) session_->advance(12.0);
    }
    ~RunningGame() {
        session_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    desktop::HostSession& session() { return *session_; }
    // The main screen, or null before it shows.
    MainGame* mainScreen() const {
        engine::Scene* scene = session_->runningScene();
        return scene ? dynamic_cast<MainGame*>(scene->getChildByTag(MainGame::kSceneTag)) : nullptr;
    }

private:
    std::string dataDir_;
    std::unique_ptr<desktop::HostSession> session_;
};

}  // namespace bench
