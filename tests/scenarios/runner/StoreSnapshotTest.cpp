// "snapshot store" lists what the game reads, also from a data folder that cannot be written
// (even by root): the progress stored there by an earlier run, and the values this run set that
// stay in memory.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/UserDefault.h"
#include "scenarios/ScenarioSupport.h"
#include "support/PrivateMount.h"

namespace {

TEST(StoreSnapshotTest, AReadOnlyDataFolderListsTheStoredProgressAndThisRunsValues) {
    scenario::HeadlessRun earlier;
    earlier.options.demo = true;
    ASSERT_TRUE(earlier.run("store sim_main_character_level 3\n").completed);
    ASSERT_FALSE(std::filesystem::exists(earlier.data.file(std::string(engine::UserDefault::kFileName) + "-wal")))
        << "the earlier run closed its store cleanly";

    const auto outcome = testsupport::runWithPrivateMount(
        [&] { return testsupport::bindReadOnly(earlier.data.path()); },
        [&] {
            scenario::HeadlessRun run;
            run.options.demo = true;
            run.options.dataDir = earlier.data.path();
            ASSERT_TRUE(run.run("store sim_total_game_clear 1\nsnapshot store\n").completed) << run.outcome.error;
            const auto stores = run.recorder.recordsOf("store");
            ASSERT_EQ(stores.size(), 1U);
            EXPECT_EQ(stores[0]["values"],
                      nlohmann::json({{"sim_main_character_level", 3}, {"sim_total_game_clear", 1}}));
            EXPECT_TRUE(run.logged("will not be kept")) << "the game's store read the folder read-only";
        });
    if (outcome == testsupport::ChildOutcome::MountRefused) GTEST_SKIP() << testsupport::kMountRefused;
    EXPECT_EQ(outcome, testsupport::ChildOutcome::Passed);
}

}  // namespace
