// A returning player's main screen, headless from a script as the desktop runner plays it: the
// game starts, the prey countdown restored on entry runs out, a wave walks in, the player taps
// prey and swipes up the EXP items they drop, and the stored EXP and the screen show it.
//
// The runs are deterministic (fixed seed and clock), so a first run finds where the prey walk
// at the moment of the taps, and later runs repeat the same frames and tap there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainGame.h"
#include "scenarios/ScenarioSupport.h"

namespace {

// 2026-04-01T09:00:00 at +09:00, the runner's headless clock; the previous summons 55 seconds
// before it leaves 1 to 2 seconds of countdown when the main screen enters after start-up.
constexpr const char* kReturningPlayer =
    "store sim_main_character_level 1\n"
    "store sim_main_character_key 1\n"
    "store sim_total_game_clear 1\n"
    "store sim_enemy_previous_summons_time 1775001545\n"
    "store sim_daily_bonus_2026-4-1 1\n";  // today's bonus dialog would cover the screen

struct Spot {
    float x = 0;
    float y = 0;
    bool found = false;
};

// The centres of the nodes of one class in the last node snapshot, in drawing order.
void collect(const nlohmann::json& node, const std::string& className, std::vector<Spot>& out) {
    if (node.value("class", "") == className && node.value("visible", false)) {
        out.push_back({node["center"][0].get<float>(), node["center"][1].get<float>(), true});
    }
    if (node.contains("children")) {
        for (const auto& child : node["children"]) collect(child, className, out);
    }
}

std::vector<Spot> spotsOf(const scenario::HeadlessRun& run, const std::string& className) {
    std::vector<Spot> spots;
    const auto snapshots = run.recorder.recordsOf("nodes");
    if (!snapshots.empty()) collect(snapshots.back()["tree"], className, spots);
    return spots;
}

int countNotices(const scenario::HeadlessRun& run, const std::string& name) {
    int count = 0;
    for (const auto& r : run.recorder.recordsOf("notification")) count += r["name"] == name;
    return count;
}

std::string tapAt(const Spot& spot) {
    return "tap " + std::to_string(static_cast<int>(spot.x)) + " " + std::to_string(static_cast<int>(spot.y)) + "\n";
}

TEST(MainScreenScenarioTest, AReturningPlayerWaitsForTheWaveTapsPreyAndSwipesTheirItems) {
    const std::string wave = std::string(kReturningPlayer) +
                             "wait-scene MainGame 5\n"
                             "note the restored countdown runs out and a wave walks in\n"
                             "advance 9\n";

    // Where the first prey walks when it is tapped.
    scenario::HeadlessRun look;
    ASSERT_TRUE(look.run(wave + "snapshot nodes\n").completed) << look.outcome.error;
    EXPECT_EQ(countNotices(look, "sim_enemy_summon_start"), 1);
    const std::vector<Spot> prey = spotsOf(look, "EnemyCharacter");
    ASSERT_GE(prey.size(), 2u) << "the wave has not come";

    // Tap it and look where its items fell.
    const std::string tapped = wave + tapAt(prey.front()) + "advance 1.6\n";
    scenario::HeadlessRun drop;
    ASSERT_TRUE(drop.run(tapped + "snapshot nodes\n").completed) << drop.outcome.error;
    ASSERT_EQ(countNotices(drop, "sim_enemy_touch"), 1);
    const std::vector<Spot> items = spotsOf(drop, "ExpItem");
    ASSERT_FALSE(items.empty()) << "the tapped prey dropped nothing";
    // Form 1 needs 30; reaching it would level up and leave later items uncounted.
    ASSERT_LT(MainGame::kExpPerItem * static_cast<int>(items.size()), 30) << items.size() << " items reach the need";

    // Swipe up every item (each swipe starts beside the item, so no tap collects it), then look.
    std::string play = tapped;
    for (const Spot& item : items) {
        const int y = static_cast<int>(item.y);
        const int fromX = static_cast<int>(item.x) - 60;
        play += "swipe " + std::to_string(fromX) + " " + std::to_string(y) + " " + std::to_string(fromX + 120) + " " +
                std::to_string(y) + " 0.5\n";
    }
    play += "advance 1\nsnapshot all\nscreenshot main.png\n";
    scenario::HeadlessRun run;
    ASSERT_TRUE(run.run(play).completed) << run.outcome.error;

    const int collected = countNotices(run, "sim_exp_item_get");
    EXPECT_EQ(collected, static_cast<int>(items.size()));
    EXPECT_TRUE(run.logged("スワイプでゲット"));
    const auto stores = run.recorder.recordsOf("store");
    ASSERT_FALSE(stores.empty());
    const auto& values = stores.back()["values"];
    ASSERT_TRUE(values.contains("sim_current_exp"));
    EXPECT_EQ(values["sim_current_exp"].dump(), std::to_string(MainGame::kExpPerItem * collected));
    EXPECT_TRUE(spotsOf(run, "ExpItem").empty());
    EXPECT_TRUE(run.logged("カウントダウンスタート")) << "the tap started the next countdown";

    // The screen as drawn: the floor across the bottom and the status header at the top.
    const desktop::Image shot = run.screenshot("main.png");
    ASSERT_EQ(shot.width(), 640);
    ASSERT_EQ(shot.height(), 1136);
    const desktop::Rgba floor = shot.at(4, 1136 - 50);
    EXPECT_EQ(floor.r, 0x7a);
    EXPECT_EQ(floor.g, 0x5a);
    EXPECT_EQ(floor.b, 0x3a);
    const desktop::Rgba header = shot.at(4, 140);
    EXPECT_EQ(header.r, 0xf4);
    EXPECT_EQ(header.g, 0xec);
    EXPECT_EQ(header.b, 0xd8);
}

}  // namespace
