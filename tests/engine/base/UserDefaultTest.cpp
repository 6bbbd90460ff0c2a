/*
 * Exercises the key-value store against real files: defaults, round trips, conversions between
 * kinds, survival of a killed process, and recovery from files it cannot use. The store is a
 * singleton that opens its file on first use, so a test that prepares the file or the folder does
 * so before its first get or set. Calling relaunch() on the sandbox between writing and reading
 * makes the values come from disk and not from memory. Log output is captured, since some outcomes
 * show only there.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/base/Seams.h"
#include "engine/base/UserDefault.h"
#include "support/KilledWriter.h"
#include "support/TempDir.h"

namespace {
using engine::Log;
using engine::UserDefault;
namespace fs = std::filesystem;

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override { Log::startCapture(); }
    UserDefault* store() { return UserDefault::getInstance(); }

    testsupport::StoreSandbox sandbox_;
};

// Asking for the same key with true and then false also shows that a read does not store its
// default.
TEST_F(UserDefaultTest, NeverWrittenKeysGiveTheCallersDefault) {
    EXPECT_TRUE(store()->getBoolForKey("missing", true));
    EXPECT_FALSE(store()->getBoolForKey("missing", false));
    EXPECT_EQ(store()->getIntegerForKey("missing", -5), -5);
    EXPECT_FLOAT_EQ(store()->getFloatForKey("missing", 1136.0f), 1136.0f);
    EXPECT_EQ(store()->getStringForKey("missing", "stop"), "stop");
    // A missing file starts empty, and the file is created in the data folder.
    EXPECT_EQ(store()->filePath(), sandbox_.storeFile());
    EXPECT_TRUE(fs::exists(sandbox_.storeFile()));
    // A first start is normal and must not log anything.
    EXPECT_TRUE(Log::captured().empty());
}

// Keys and texts of any bytes, stored exactly.
const std::string kOddKeys[] = {"plain",
                                "",
                                "it's \"quoted\"; DROP TABLE entries; --",
                                std::string("zero\0byte", 9),
                                "ぴよ丸_%s_%d",
                                std::string(3000, 'k')};

// One index picks from texts, ints and floats together, so the three arrays must keep the same
// length. The key carries the index and a letter for the kind: "plain" at i = 2 gives "plain#2s",
// "plain#2i", "plain#2f" and "plain#2b".
TEST_F(UserDefaultTest, EveryKindRoundTripsThroughARelaunch) {
    // The explicit length 3 keeps the byte after the zero; built from the bare literal, the string
    // would end at "a".
    const std::string texts[] = {"", "ぴよ丸", std::string("a\0b", 3), "\xff\xfe not UTF-8", std::string(100000, 'x')};
    const int ints[] = {0, 1, -1, INT_MAX, INT_MIN};
    const float floats[] = {0.0f, 1136.0f, -0.5f, FLT_MAX, FLT_MIN};
    for (const auto& key : kOddKeys) {
        for (size_t i = 0; i < std::size(texts); ++i) {
            const std::string k = key + "#" + std::to_string(i);
            store()->setStringForKey(k + "s", texts[i]);
            store()->setIntegerForKey(k + "i", ints[i]);
            store()->setFloatForKey(k + "f", floats[i]);
            store()->setBoolForKey(k + "b", i % 2 == 0);
            store()->flush();
        }
    }
    sandbox_.relaunch();
    for (const auto& key : kOddKeys) {
        for (size_t i = 0; i < std::size(texts); ++i) {
            const std::string k = key + "#" + std::to_string(i);
            // The fallbacks here and below differ from the stored values, the bool one being its
            // opposite, so a lost entry cannot pass as a kept one.
            EXPECT_EQ(store()->getStringForKey(k + "s", "default"), texts[i]) << k;
            EXPECT_EQ(store()->getIntegerForKey(k + "i", 12345), ints[i]) << k;
            // Compared exactly, so a float must come back without any rounding, even at FLT_MAX
            // and FLT_MIN.
            EXPECT_EQ(store()->getFloatForKey(k + "f", 12345.0f), floats[i]) << k;
            EXPECT_EQ(store()->getBoolForKey(k + "b", i % 2 != 0), i % 2 == 0) << k;
        }
    }
    // Keys that differ only after a zero byte stay distinct.
    EXPECT_EQ(store()->getStringForKey("zero", "none"), "none");
    EXPECT_TRUE(store()->checkIntegrity());
}

TEST_F(UserDefaultTest, LaterWriteReplacesAndKindsConvertOnRead) {
    store()->setIntegerForKey("n", 1);
    store()->setIntegerForKey("n", 2);
    EXPECT_EQ(store()->getIntegerForKey("n", 0), 2);
    EXPECT_TRUE(store()->getBoolForKey("n", false));
    EXPECT_EQ(store()->getStringForKey("n", ""), "2");
    store()->setStringForKey("text", "42abc");
    // Leading digits are taken and the rest is ignored: "42abc" reads as 42. The float below loses
    // its fraction: 1136.5 reads as 1136.
    EXPECT_EQ(store()->getIntegerForKey("text", 0), 42);
    store()->setStringForKey("flag", "true");
    EXPECT_TRUE(store()->getBoolForKey("flag", false));
    store()->setFloatForKey("height", 1136.5f);
    EXPECT_EQ(store()->getIntegerForKey("height", 0), 1136);
}

TEST_F(UserDefaultTest, EveryAcknowledgedWriteSurvivesSigkillDuringABurst) {
    store()->close();  // the child opens its own connection
    const int last = testsupport::lastAcknowledgedBeforeSigkill(
        [](const testsupport::Acknowledge& ack) {
            UserDefault* s = UserDefault::getInstance();
            for (int i = 0; i < 10000000; ++i) {
                s->setIntegerForKey("burst_" + std::to_string(i), i);
                s->setStringForKey("text_" + std::to_string(i), std::string(static_cast<size_t>(i % 700), 'v'));
                s->flush();
                // The number is acknowledged only after both sets and the flush, so each
                // acknowledged i promises that its two values are already on disk.
                if (!ack(i)) break;
            }
        },
        2000);
    ASSERT_GE(last, 2000);
    // The child may have got further than last before it died; only numbers up to last were
    // promised, so later ones are not checked.
    for (int i = 0; i <= last; ++i) {
        ASSERT_EQ(store()->getIntegerForKey("burst_" + std::to_string(i), -1), i);
        ASSERT_EQ(store()->getStringForKey("text_" + std::to_string(i), "lost").size(), static_cast<size_t>(i % 700));
    }
    EXPECT_TRUE(store()->checkIntegrity());
    EXPECT_EQ(store()->filePath(), sandbox_.storeFile());
}

// Damaged or foreign files are kept under a new name and an empty store takes their place.
class DamagedStoreTest : public UserDefaultTest {
protected:
    // The unusable file must already be in place and the store not yet open, because the first
    // read below is what opens it and triggers the move. The clock is pinned first since the new
    // name ends in the current time.
    void expectMovedAsideWith(const std::string& originalBytes) {
        engine::WallClock::set(1700000000);
        EXPECT_EQ(store()->getIntegerForKey("sim_scratch_life", 5), 5);
        const std::string aside = sandbox_.storeFile() + ".damaged-1700000000";
        ASSERT_TRUE(fs::exists(aside));
        // Compared as a bool so that a mismatch prints the short message and not the contents of
        // both files.
        EXPECT_TRUE(testsupport::readBytes(aside) == originalBytes) << "the moved file was changed";
        EXPECT_TRUE(Log::capturedContains("moved it to '" + aside + "'"));
        // The new store works and survives a relaunch.
        store()->setIntegerForKey("sim_scratch_life", 2);
        sandbox_.relaunch();
        // 2 and not the fallback 5 shows that the replacement store is a real file, not values
        // held in memory.
        EXPECT_EQ(store()->getIntegerForKey("sim_scratch_life", 5), 2);
        EXPECT_TRUE(store()->checkIntegrity());
        EXPECT_EQ(store()->filePath(), sandbox_.storeFile());
    }
};

TEST_F(DamagedStoreTest, FileThatIsNoDatabaseIsMovedAside) {
    std::string garbage;
    for (int i = 0; i < 200; ++i) garbage += "this is not a store ";
    sandbox_.dir().write(UserDefault::kFileName, garbage);
    expectMovedAsideWith(garbage);
}

// Page 1, bytes 0 to 4095 with the SQLite header, stays intact, so the file still looks like a
// database and the damage has to be found further in.
TEST_F(DamagedStoreTest, StoreWithOverwrittenPagesIsMovedAside) {
    // 3000 values of 50 bytes are at least 150,000 bytes, far more than the four 4096-byte pages
    // the test needs.
    for (int i = 0; i < 3000; ++i) store()->setStringForKey("key_" + std::to_string(i), std::string(50, 'p'));
    // Without the close, part of the data could still sit in the log, and the open connection
    // would work on a file changed beneath it.
    store()->close();
    std::string bytes = testsupport::readBytes(sandbox_.storeFile());
    ASSERT_GT(bytes.size(), 4u * 4096u);
    // Pages 2 to 4 hold the table's root and first leaves.
    for (size_t at = 4096; at < 4 * 4096; ++at) bytes[at] = static_cast<char>(0xab);
    sandbox_.dir().write(UserDefault::kFileName, bytes);
    expectMovedAsideWith(bytes);
}

// The file is a healthy SQLite database with a table named entries, so neither the header nor an
// integrity check gives it away; its columns do.
TEST_F(DamagedStoreTest, DatabaseOfAnotherShapeIsMovedAside) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(sandbox_.storeFile().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "CREATE TABLE entries(a, b); INSERT INTO entries VALUES(1, 2);", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    // The argument is evaluated before the call, so the bytes are taken before the store first
    // touches the file.
    expectMovedAsideWith(testsupport::readBytes(sandbox_.storeFile()));
}

TEST_F(UserDefaultTest, WithoutAUsableDataFolderValuesLiveInMemoryForTheRun) {
    sandbox_.dir().write("blocked", "a file, not a folder");
    // Must come before the first use of the store, which is when the folder is looked up.
    engine::Settings::set("RG_DATA_DIR", sandbox_.dir().file("blocked"));
    store()->setIntegerForKey("sim_current_exp", 12);
    EXPECT_EQ(store()->getIntegerForKey("sim_current_exp", 0), 12);
    EXPECT_EQ(store()->filePath(), "");
    EXPECT_TRUE(Log::capturedContains("keeping values in memory"));
}
}  // namespace
