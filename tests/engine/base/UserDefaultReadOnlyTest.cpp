// A data folder that cannot be written (even by root): the progress in it is read, the run's
// changes stay in memory, and the log says once that they will not be kept.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "support/PrivateMount.h"
#include "support/TempDir.h"

namespace {
using engine::Log;
using engine::UserDefault;
namespace fs = std::filesystem;

constexpr const char* kNotKept = "changes made in this run will not be kept";

// Counts lines that contain the fragment, not occurrences: each comparison adds 0 or 1.
size_t loggedCount(const std::string& fragment) {
    size_t n = 0;
    for (const std::string& line : Log::captured()) n += line.find(fragment) != std::string::npos;
    return n;
}

// The stored 3 differs from the fallback 1 used by the reads below, so a 3 can come only from the
// file.
void storeProgress(UserDefault* store) {
    store->setIntegerForKey("sim_main_character_level", 3);
    store->setStringForKey("sim_main_character_key", "3");
}

// Each case first stores progress while the folder is writable, then opens the store again under a
// read-only mount in a child, and at last reads the file from the parent, where the child's
// in-memory changes do not exist.
TEST(ReadOnlyStoreTest, AReadOnlyFolderIsReadAndItsChangesStayInMemory) {
    struct Case {
        const char* name;
        bool logLeftBehind;  // the last run was killed before it closed the store
    };
    const Case cases[] = {{"closed cleanly", false}, {"killed with its log in the folder", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::StoreSandbox sandbox;
        UserDefault* store = UserDefault::getInstance();
        if (c.logLeftBehind) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                storeProgress(store);
                // _exit skips destructors and exit handlers, so nothing closes the store and its
                // log stays in the folder as after a kill.
                _exit(0);
            }
            // The child must have ended before the log's size is read, or its writes might still
            // be under way.
            ASSERT_EQ(waitpid(child, nullptr, 0), child);
            // An empty log would make this case the same as the clean one; with bytes in it, the
            // read-only open has to cope with a log it cannot fold into the file.
            ASSERT_GT(fs::file_size(sandbox.storeFile() + "-wal"), 0u);
        } else {
            storeProgress(store);
            // Closing folds the log into the file and removes it, and it makes the next read open
            // the store afresh, by then under the read-only mount.
            store->close();
            ASSERT_FALSE(fs::exists(sandbox.storeFile() + "-wal"));
        }
        Log::startCapture();
        Log::clearCaptured();
        const auto outcome =
            testsupport::runWithPrivateMount([&] { return testsupport::bindReadOnly(sandbox.dir().path()); },
                                             [&] {
                                                 EXPECT_EQ(store->getIntegerForKey("sim_main_character_level", 1), 3);
                                                 EXPECT_EQ(store->getStringForKey("sim_main_character_key", "1"), "3");
                                                 EXPECT_TRUE(store->isReadOnly());
                                                 EXPECT_EQ(store->filePath(), sandbox.storeFile());
                                                 store->setIntegerForKey("sim_main_character_level", 4);
                                                 store->setBoolForKey("sim_now_game_cleared", true);
                                                 store->flush();
                                                 EXPECT_EQ(store->getIntegerForKey("sim_main_character_level", 1), 4);
                                                 EXPECT_TRUE(store->getBoolForKey("sim_now_game_cleared", false));
                                                 // Two keys were changed, so two values are held in
                                                 // memory; flush() neither writes nor drops them.
                                                 EXPECT_EQ(store->keptCount(), 2u);
                                                 EXPECT_EQ(loggedCount(kNotKept), 1u);
                                                 // A read-only folder has its own message and must
                                                 // not be reported as a disk that fails to store.
                                                 EXPECT_EQ(loggedCount("cannot store values"), 0u);
                                                 store->close();
                                             });
        Log::stopCapture();
        // GTEST_SKIP returns from the whole test, so a refused mount also ends the loop before the
        // remaining case.
        if (outcome == testsupport::ChildOutcome::MountRefused) GTEST_SKIP() << testsupport::kMountRefused;
        EXPECT_EQ(outcome, testsupport::ChildOutcome::Passed);
        // Nothing of that run reached the file.
        EXPECT_EQ(store->getIntegerForKey("sim_main_character_level", 1), 3);
        EXPECT_FALSE(store->getBoolForKey("sim_now_game_cleared", false));
    }
}

}  // namespace
