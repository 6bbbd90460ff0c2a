// The store on a disk that fills up: what the game set reads back, writes that did not commit
// are kept and written once space returns (tried again at a pace that keeps a long spell
// cheap), the log says so twice (not once a write), nothing that committed is ever lost, and a
// disk with room for the data keeps all of it.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "engine/platform/Application.h"
#include "support/FailingVfs.h"
#include "support/KilledWriter.h"
#include "support/PrivateMount.h"
#include "support/TempDir.h"

namespace {
using engine::Log;
using engine::UserDefault;
namespace fs = std::filesystem;

size_t loggedCount(const std::string& fragment) {
    size_t n = 0;
    for (const std::string& line : Log::captured()) n += line.find(fragment) != std::string::npos;
    return n;
}
constexpr const char* kStartsFailing = "UserDefault: cannot store values";
constexpr const char* kRecovers = "UserDefault: storing works again";

struct BareApplication : engine::Application {
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class FullDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(vfs_.installed());
        Log::startCapture();
        Log::clearCaptured();
    }
    void TearDown() override {
        vfs_.failWrites(false);
        Log::stopCapture();
        Log::clearCaptured();
    }
    UserDefault* store() { return UserDefault::getInstance(); }
    // Opens the file while it can still be written (a first open writes its table).
    void openStore() { ASSERT_EQ(store()->getIntegerForKey("never_written", -1), -1); }

    // Sets one value of each kind and one key twice; what each should read as.
    void setEveryKind(int n) {
        store()->setIntegerForKey("sim_main_character_level", n);
        store()->setBoolForKey("sim_now_game_cleared", n % 2 == 1);
        store()->setFloatForKey("device_default_height", 1000.5f + static_cast<float>(n));
        store()->setStringForKey("sim_main_character_key", "form_" + std::to_string(n));
        store()->setIntegerForKey("sim_current_exp", n * 10);
        store()->setIntegerForKey("sim_current_exp", n * 10 + 4);
    }
    void expectEveryKind(int n) {
        EXPECT_EQ(store()->getIntegerForKey("sim_main_character_level", -1), n);
        EXPECT_EQ(store()->getBoolForKey("sim_now_game_cleared", n % 2 == 0), n % 2 == 1);
        EXPECT_FLOAT_EQ(store()->getFloatForKey("device_default_height", 0.0f), 1000.5f + static_cast<float>(n));
        EXPECT_EQ(store()->getStringForKey("sim_main_character_key", ""), "form_" + std::to_string(n));
        EXPECT_EQ(store()->getIntegerForKey("sim_current_exp", -1), n * 10 + 4);
    }

    testsupport::FailingVfs vfs_;  // before the sandbox: the store opens through it
    testsupport::StoreSandbox sandbox_;
};

TEST_F(FullDiskTest, WhatWasSetReadsBackAndIsWrittenOnceSpaceReturns) {
    setEveryKind(1);
    ASSERT_EQ(store()->keptCount(), 0u);

    vfs_.failWrites(true);
    setEveryKind(2);
    for (int i = 0; i < 50; ++i) store()->setIntegerForKey("sim_total_exp_item", i);
    EXPECT_GT(vfs_.refusedWrites(), 0);
    EXPECT_EQ(store()->keptCount(), 6u);
    expectEveryKind(2);
    EXPECT_EQ(store()->getIntegerForKey("sim_total_exp_item", -1), 49);
    EXPECT_EQ(loggedCount(kStartsFailing), 1u);
    EXPECT_EQ(loggedCount(kRecovers), 0u);

    vfs_.failWrites(false);
    store()->writeKeptNow();
    EXPECT_EQ(store()->keptCount(), 0u);
    EXPECT_EQ(loggedCount(kStartsFailing), 1u);
    EXPECT_EQ(loggedCount(kRecovers), 1u);
    // The log was folded into the file, so it holds no space once writing works again.
    EXPECT_EQ(fs::file_size(sandbox_.storeFile() + "-wal"), 0u);

    sandbox_.relaunch();
    expectEveryKind(2);
    EXPECT_EQ(store()->getIntegerForKey("sim_total_exp_item", -1), 49);
    EXPECT_TRUE(store()->checkIntegrity());

    // A second spell of failures is announced again.
    vfs_.failWrites(true);
    store()->setIntegerForKey("sim_scratch_life", 3);
    vfs_.failWrites(false);
    store()->setIntegerForKey("sim_scratch_life", 4);
    EXPECT_EQ(loggedCount(kStartsFailing), 2u);
    EXPECT_EQ(loggedCount(kRecovers), 2u);
}

// Sets and flushes try the kept values again within as many calls as values are kept; going to
// the background tries at once.
TEST_F(FullDiskTest, KeptValuesAreRetriedAsWritesGoOnAndAtOnceInTheBackground) {
    BareApplication app;
    ASSERT_TRUE(app.launch());
    struct Case {
        const char* when;
        std::function<void()> retry;
        bool atOnce;
    };
    const Case cases[] = {
        {"writes", [&] { store()->setIntegerForKey("sim_total_scratch", 1); }, false},
        {"flushes", [&] { store()->flush(); }, false},
        {"going to the background", [&] { app.enterBackground(); }, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        ++n;
        openStore();
        vfs_.failWrites(true);
        setEveryKind(n);
        store()->flush();
        app.enterBackground();
        const size_t kept = store()->keptCount();
        ASSERT_GT(kept, 0u);
        vfs_.failWrites(false);
        size_t calls = 0;
        while (store()->keptCount() > 0 && calls <= kept) {
            c.retry();
            ++calls;
        }
        EXPECT_EQ(store()->keptCount(), 0u);
        EXPECT_LE(calls, c.atOnce ? 1u : kept);
        sandbox_.relaunch();
        expectEveryKind(n);
    }
}

// Each try rewrites every kept value; over a long spell of new keys (set and flushed, as the
// game does) the tries still write about two values a call, not one per kept value.
TEST_F(FullDiskTest, WhileWritingFailsTheTriesCostAboutTwoValuesACall) {
    openStore();
    vfs_.failWrites(true);
    size_t calls = 0;
    size_t tries = 0;
    size_t valuesTried = 0;
    auto call = [&](const std::function<void()>& f) {
        const int refusedBefore = vfs_.refusedWrites();
        f();
        ++calls;
        if (vfs_.refusedWrites() > refusedBefore) {
            ++tries;
            valuesTried += store()->keptCount();
        }
    };
    const int keys = 2000;
    for (int i = 0; i < keys; ++i) {
        call([&] { store()->setBoolForKey("sim_batch_" + std::to_string(i), true); });
        call([&] { store()->flush(); });
        if (i % 4 == 0) call([&] { store()->setIntegerForKey("sim_total_exp_item", i); });
    }
    EXPECT_EQ(store()->keptCount(), static_cast<size_t>(keys) + 1);
    EXPECT_LE(valuesTried, 2 * calls + 2);
    EXPECT_GE(tries, 8u) << "the kept values must still be tried as writes go on";

    vfs_.failWrites(false);
    for (size_t i = 0; i <= static_cast<size_t>(keys) + 1 && store()->keptCount() > 0; ++i) store()->flush();
    EXPECT_EQ(store()->keptCount(), 0u);
    sandbox_.relaunch();
    for (int i = 0; i < keys; ++i) EXPECT_TRUE(store()->getBoolForKey("sim_batch_" + std::to_string(i))) << i;
    EXPECT_EQ(store()->getIntegerForKey("sim_total_exp_item", -1), keys - 4);
}

// Writes acknowledged only once nothing is kept any more survive a kill at any moment, also
// in the middle of writing kept values.
TEST_F(FullDiskTest, CommittedValuesSurviveSigkillWhileKeptValuesAreRetried) {
    store()->close();
    const int last = testsupport::lastAcknowledgedBeforeSigkill(
        [&](const testsupport::Acknowledge& ack) {
            UserDefault* s = UserDefault::getInstance();
            openStore();
            for (int i = 0; i < 10000000; ++i) {
                vfs_.failWrites(i % 20 < 3);  // three failing writes, then seventeen that commit
                s->setIntegerForKey("burst_" + std::to_string(i % 500), i);
                s->setStringForKey("text_" + std::to_string(i % 300), std::string(static_cast<size_t>(i % 900), 'v'));
                if (s->keptCount() == 0 && !ack(i)) break;
            }
        },
        2000);
    ASSERT_GE(last, 2000);
    // Each key holds the last value acknowledged for it, or a later one the child set.
    for (int k = 0; k < 500; ++k) {
        int lastForKey = last - ((last - k) % 500 + 500) % 500;
        EXPECT_GE(store()->getIntegerForKey("burst_" + std::to_string(k), -1), lastForKey) << k;
    }
    EXPECT_TRUE(store()->checkIntegrity());
    EXPECT_EQ(store()->filePath(), sandbox_.storeFile());
}

// Fills the disk with plain bytes; returns the ballast's path.
std::string fillDisk(const std::string& folder) {
    std::string path = folder + "/ballast";
    FILE* f = std::fopen(path.c_str(), "wb");
    const std::string block(4096, 'b');
    while (f && std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
    }
    if (f) std::fclose(f);
    return path;
}

TEST_F(FullDiskTest, OnARealSmallDiskNothingSetIsLostOrDamaged) {
    const std::string folder = sandbox_.dir().path();
    store()->close();
    const auto outcome = testsupport::runWithPrivateMount(
        [&] { return testsupport::mountTmpfs(folder, 512 * 1024); },
        [&] {
            std::map<std::string, std::string> expected;
            auto set = [&](const std::string& key, const std::string& value) {
                store()->setStringForKey(key, value);
                expected[key] = value;
            };
            set("sim_main_character_key", "3");
            const std::string ballast = fillDisk(folder);
            // Values big enough that the log must grow: some cannot commit.
            for (int i = 0; i < 40 && loggedCount(kStartsFailing) == 0; ++i)
                set("big_" + std::to_string(i), std::string(20000, static_cast<char>('a' + i % 26)));
            ASSERT_EQ(loggedCount(kStartsFailing), 1u) << "the disk never filled";
            set("sim_main_character_key", "4");
            for (const auto& [key, value] : expected) EXPECT_EQ(store()->getStringForKey(key, "lost"), value) << key;
            EXPECT_GT(store()->keptCount(), 0u);

            fs::remove(ballast);
            store()->writeKeptNow();
            EXPECT_EQ(store()->keptCount(), 0u);
            EXPECT_EQ(loggedCount(kRecovers), 1u);
            EXPECT_EQ(fs::file_size(sandbox_.storeFile() + "-wal"), 0u);
            set("sim_current_exp", "8");
            EXPECT_EQ(store()->keptCount(), 0u);

            sandbox_.relaunch();
            for (const auto& [key, value] : expected) EXPECT_EQ(store()->getStringForKey(key, "lost"), value) << key;
            EXPECT_TRUE(store()->checkIntegrity());
            store()->close();
        });
    if (outcome == testsupport::ChildOutcome::MountRefused) GTEST_SKIP() << testsupport::kMountRefused;
    EXPECT_EQ(outcome, testsupport::ChildOutcome::Passed);
}

// Keys and values the size of a story flag's, about 70 bytes together.
std::string progressKey(int i) {
    char key[48];
    std::snprintf(key, sizeof key, "sim_open_story_conversation_%05d", i);
    return key;
}
std::string progressValue(int i) {
    char value[48];
    std::snprintf(value, sizeof value, "progress-%05d-%026d", i, i * 7);
    return value;
}

// 3,001 such values need a file of about 270 KiB. A disk with room for that (and for the log,
// which stays small) keeps every one through exit and relaunch; a smaller one keeps every value
// that was stored, and the values still in memory at exit are the only ones lost.
TEST_F(FullDiskTest, ARealSmallDiskWithRoomForTheDataKeepsAllOfIt) {
    struct Case {
        size_t diskBytes;
        bool roomForAll;
    };
    const Case cases[] = {{1024 * 1024, true}, {64 * 1024, false}};
    const std::string folder = sandbox_.dir().path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diskBytes);
        store()->close();
        const auto outcome = testsupport::runWithPrivateMount(
            [&] { return testsupport::mountTmpfs(folder, c.diskBytes); },
            [&] {
                const int total = 3001;
                int acknowledged = 0;  // values 0 to acknowledged - 1 were all in the file
                for (int i = 0; i < total; ++i) {
                    store()->setStringForKey(progressKey(i), progressValue(i));
                    store()->flush();
                    if (store()->keptCount() == 0) acknowledged = i + 1;
                }
                sandbox_.relaunch();
                int survived = 0;
                for (int i = 0; i < total; ++i) {
                    const std::string read = store()->getStringForKey(progressKey(i), "lost");
                    // Only a value never acknowledged may be lost, and none may read wrong.
                    if (read == "lost" && i >= acknowledged) continue;
                    EXPECT_EQ(read, progressValue(i)) << i;
                    ++survived;
                }
                EXPECT_GT(acknowledged, 0);
                if (c.roomForAll) {
                    EXPECT_EQ(survived, total);
                }
                EXPECT_TRUE(store()->checkIntegrity());
                store()->close();
            });
        if (outcome == testsupport::ChildOutcome::MountRefused) GTEST_SKIP() << testsupport::kMountRefused;
        EXPECT_EQ(outcome, testsupport::ChildOutcome::Passed);
    }
}

}  // namespace
