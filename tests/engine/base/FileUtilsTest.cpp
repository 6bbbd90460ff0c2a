/*
 * Checks how FileUtils turns content names into paths, reads files, writes them and picks the
 * writable folder. The fixture builds a small content pack in a temporary folder, makes it the
 * content root and starts capturing the log, so tests can check both the result and the number of
 * lines logged. The lookup table runs on the same pack, one test per name. The content root and
 * the settings are global, so tests that need other values set them themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "support/TempDir.h"

namespace {
using engine::FileUtils;
using engine::Log;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        pack_.write("Sounds/button00.mp3", "sound");
        pack_.write("sounds/original/bgm.mp3", "music");
        pack_.write("gameInfo/Quest.plist", "<plist><array><string>q</string></array></plist>");
        pack_.write("gameInfo/Dict.plist", "<plist><dict><key>k</key><integer>1</integer></dict></plist>");
        pack_.write("日本語/キャラ.txt", "ぴよ");
        // The length is given because the bytes begin with a NUL; without it the string would end
        // there and the file would be empty.
        pack_.write("binary.dat", std::string("\0\x01\xff\0", 4));
        outside_.write("secret.txt", "outside");
        // The link lies inside the pack but its target does not, which lets the table check that
        // links are followed before a name is accepted.
        std::filesystem::create_symlink(outside_.file("secret.txt"), pack_.file("link_out.txt"));
        FileUtils::setContentRoot(pack_.path());
        Log::startCapture();
    }

    testsupport::TempDir pack_;
    testsupport::TempDir outside_;
};

// Found gives a full path and no log line. Missing and Refused both give an empty path, and are
// told apart only by what is logged.
enum class Outcome { Found, Missing, Refused };

struct Lookup {
    const char* name;
    Outcome outcome;
};

// GoogleTest finds this by argument-dependent lookup and shows the name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const Lookup& c, std::ostream* os) { *os << c.name; }

class FileLookupTest : public FileUtilsTest, public ::testing::WithParamInterface<Lookup> {};

TEST_P(FileLookupTest, ResolvesUnderTheRootExactlyAsSpelled) {
    const Lookup& c = GetParam();
    const std::string full = FileUtils::fullPathForFilename(c.name);
    if (c.outcome == Outcome::Found) {
        EXPECT_EQ(full, pack_.file(c.name));
        EXPECT_TRUE(FileUtils::isFileExist(c.name));
        EXPECT_TRUE(Log::captured().empty());
        return;
    }
    EXPECT_EQ(full, "");
    EXPECT_FALSE(FileUtils::isFileExist(c.name));
    // A refusal is logged on every call; a missing file only where content was asked for.
    const size_t expectedLines = c.outcome == Outcome::Refused ? 2 : 1;
    // Two calls were made above. A refused name is logged by both, giving 2; a missing one only by
    // fullPathForFilename, giving 1, because isFileExist merely asks.
    EXPECT_EQ(Log::captured().size(), expectedLines);
    EXPECT_EQ(Log::capturedContains("refused"), c.outcome == Outcome::Refused);
}

// Letter case counts, so "sounds/button00.mp3" is missing although "Sounds/button00.mp3" exists,
// and a folder does not count as a file. A ".." is refused even where the path would end up inside
// the root again, as in "Sounds/../Sounds/button00.mp3", while a leading "./" is accepted.
INSTANTIATE_TEST_SUITE_P(
    Table, FileLookupTest,
    ::testing::Values(Lookup{"Sounds/button00.mp3", Outcome::Found}, Lookup{"sounds/original/bgm.mp3", Outcome::Found},
                      Lookup{"./gameInfo/Quest.plist", Outcome::Found}, Lookup{"日本語/キャラ.txt", Outcome::Found},
                      Lookup{"sounds/button00.mp3", Outcome::Missing}, Lookup{"Sounds/Button00.mp3", Outcome::Missing},
                      Lookup{"Sounds/original/bgm.mp3", Outcome::Missing},
                      Lookup{"GameInfo/Quest.plist", Outcome::Missing}, Lookup{"Sounds", Outcome::Missing},
                      Lookup{"missing.plist", Outcome::Missing}, Lookup{"../secret.txt", Outcome::Refused},
                      Lookup{"Sounds/../../secret.txt", Outcome::Refused},
                      Lookup{"Sounds/../Sounds/button00.mp3", Outcome::Refused},
                      Lookup{"/etc/passwd", Outcome::Refused}, Lookup{"link_out.txt", Outcome::Refused},
                      Lookup{"", Outcome::Refused}));

TEST_F(FileUtilsTest, ReadsContentByteForByte) {
    EXPECT_EQ(FileUtils::getStringFromFile("日本語/キャラ.txt"), "ぴよ");
    const std::vector<unsigned char> expected{0x00, 0x01, 0xff, 0x00};
    EXPECT_EQ(FileUtils::getDataFromFile("binary.dat"), expected);
    EXPECT_TRUE(Log::captured().empty());
}

TEST_F(FileUtilsTest, EveryFailedReadGivesEmptyAndExactlyOneLine) {
    EXPECT_EQ(FileUtils::getStringFromFile("missing.txt"), "");
    EXPECT_TRUE(FileUtils::getDataFromFile("../secret.txt").empty());
    EXPECT_TRUE(FileUtils::getValueMapFromFile("gameInfo/missing.plist").empty());
    EXPECT_TRUE(FileUtils::getValueVectorFromFile("gameinfo/Quest.plist").empty());
    // The file is there, its top value is of the other kind.
    EXPECT_TRUE(FileUtils::getValueMapFromFile("gameInfo/Quest.plist").empty());
    // Five different names are read, so none is silenced as a repeat of an earlier one and each
    // adds its own line.
    EXPECT_EQ(Log::captured().size(), 5u);
}

TEST_F(FileUtilsTest, ReadsPropertyListsOfBothKinds) {
    EXPECT_EQ(FileUtils::getValueVectorFromFile("gameInfo/Quest.plist").size(), 1u);
    EXPECT_EQ(FileUtils::getValueMapFromFile("gameInfo/Dict.plist").at("k").asInt(), 1);
}

TEST_F(FileUtilsTest, RootFollowsTheSettingAndCanChangeAtRunTime) {
    // Resetting the settings also drops the root chosen in SetUp(): the pack's binary.dat is no
    // longer found until the root is set again.
    engine::Settings::resetAll();
    EXPECT_EQ(FileUtils::contentRoot(), std::string(RG_TEST_CONTENT));
    EXPECT_FALSE(FileUtils::isFileExist("binary.dat"));
    FileUtils::setContentRoot(pack_.path());
    EXPECT_TRUE(FileUtils::isFileExist("Sounds/button00.mp3"));
}

TEST_F(FileUtilsTest, WritesPlistsAndTextsThatReadBack) {
    testsupport::TempDir out;
    engine::ValueMap dict{{"名前", engine::Value("ぴよ")}, {"n", engine::Value(2)}};
    ASSERT_TRUE(FileUtils::writeToFile(dict, out.file("d.plist")));
    ASSERT_TRUE(FileUtils::writeToFile(engine::ValueVector{engine::Value(true)}, out.file("a.plist")));
    ASSERT_TRUE(FileUtils::writeStringToFile("text", out.file("t.txt")));
    // Writing took full paths, but reading takes names under the content root, so the root has to
    // move to the output folder first.
    FileUtils::setContentRoot(out.path());
    EXPECT_EQ(FileUtils::getValueMapFromFile("d.plist"), dict);
    EXPECT_EQ(FileUtils::getValueVectorFromFile("a.plist"), engine::ValueVector{engine::Value(true)});
    EXPECT_EQ(FileUtils::getStringFromFile("t.txt"), "text");
    // No temporary file is left beside the written ones.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out.path()), {}), 3);
}

TEST_F(FileUtilsTest, WritablePathIsTheDataSettingOrThePerUserFolder) {
    testsupport::TempDir data;
    engine::Settings::set("RG_DATA_DIR", data.file("nested/store"));
    EXPECT_EQ(FileUtils::getWritablePath(), data.file("nested/store") + "/");
    EXPECT_TRUE(std::filesystem::is_directory(data.file("nested/store")));

    // An empty setting counts as not set, and the per-user folder is used.
    engine::Settings::set("RG_DATA_DIR", "");
    // Copied into a string because setenv may invalidate the pointer getenv returned; the copy is
    // needed to restore the variable for later tests.
    const std::string testHome = getenv("XDG_DATA_HOME");
    setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    EXPECT_EQ(FileUtils::getWritablePath(), data.file("raisegame") + "/");
    setenv("XDG_DATA_HOME", testHome.c_str(), 1);

    // A file where the folder should be: no folder, one line.
    data.write("blocked", "x");
    engine::Settings::set("RG_DATA_DIR", data.file("blocked"));
    Log::clearCaptured();
    EXPECT_EQ(FileUtils::getWritablePath(), "");
    EXPECT_EQ(Log::captured().size(), 1u);
}
}  // namespace
