// A damaged content file is said once per run, however often the game reads it, and each line
// says what is wrong with the file (a picture that cannot be read is not "not found").
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/ContentFaults.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutTestFixture.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "support/TempDir.h"

namespace engine::testing {
namespace {

// The content root is set after LayoutTest::SetUp(), so the fixture folder is the one in force
// whatever the base prepares. readSpriteOf() is public because the case table's lambdas call it
// through a ContentFaultsTest reference, which protected access from the derived test class would
// not allow.
class ContentFaultsTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        FileUtils::setContentRoot(RG_TEST_FIXTURES "/engine");
    }

public:
    // A layout of one sprite showing the picture.
    void readSpriteOf(const std::string& picture) {
        // Under "children" the outer braces make an array and the next pair its single Sprite
        // object. One brace level less would turn the array into the object itself.
        const nlohmann::json doc = {
            {"format", "rg-layout"},
            {"version", 1},
            {"root", {{"kind", "Node"}, {"children", {{{"kind", "Sprite"}, {"properties", {{"file", picture}}}}}}}}};
        reader->readNodeGraphFromString(doc.dump(), nullptr, Size(640, 1136), "screen.ccbi");
    }
};

TEST_F(ContentFaultsTest, EachUseFailsAgainButTheFileIsSaidOnce) {
    struct Case {
        const char* what;
        std::function<void(ContentFaultsTest&)> use;
        std::vector<std::string> lines;
    };
    // Lines are listed in the order they are logged: the part that reads the file speaks first,
    // then the caller that had to do without it.
    const Case cases[] = {
        {"a missing property list",
         [](ContentFaultsTest&) { EXPECT_TRUE(FileUtils::getValueMapFromFile("gameInfo/none.plist").empty()); },
         {"FileUtils: no file 'gameInfo/none.plist' under the content root"}},
        {"a malformed sheet",
         [](ContentFaultsTest&) {
             SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/broken.plist");
             EXPECT_FALSE(SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("sheets/broken.plist"));
         },
         {"PropertyList: '" RG_TEST_FIXTURES "/engine/sheets/broken.plist' is malformed: XML: Start-end tags "
          "mismatch at offset 58",
          "SpriteFrameCache: sheet \"sheets/broken.plist\" is missing or has no frames"}},
        {"a picture that is no picture",
         [](ContentFaultsTest&) {
             EXPECT_EQ(TextureCache::getInstance()->addImage("pictures/not_a_picture.png"), nullptr);
         },
         {"Texture2D: \"pictures/not_a_picture.png\" is not a PNG or JPEG picture"}},
        {"a layout's picture that is no picture",
         [](ContentFaultsTest& test) { test.readSpriteOf("pictures/not_a_picture.png"); },
         {"Texture2D: \"pictures/not_a_picture.png\" is not a PNG or JPEG picture",
          "LayoutReader: screen.ccbi: picture \"pictures/not_a_picture.png\" cannot be read; the sprite stays empty"}},
        {"a layout's missing picture",
         [](ContentFaultsTest& test) { test.readSpriteOf("pictures/none.png"); },
         {"LayoutReader: screen.ccbi: picture \"pictures/none.png\" not found; the sprite stays empty"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both resets are needed for each case. The same not_a_picture.png serves two cases, so
        // without the first its Texture2D line would be missing from the second of them; without
        // the second, lines of earlier cases would still be in the log.
        ContentFaults::reset();
        Log::clearCaptured();
        for (int use = 0; use < 3; ++use) c.use(*this);
        // The whole log is compared after three uses, so a repeated line fails as surely as a
        // missing one.
        EXPECT_EQ(Log::captured(), c.lines);
    }
}

TEST_F(ContentFaultsTest, ANewRunOrAnotherPackSaysItAgain) {
    auto read = [] { FileUtils::getValueVectorFromFile("gameInfo/none.plist"); };
    read();
    read();
    ContentFaults::reset();
    read();
    testsupport::TempDir otherPack;
    FileUtils::setContentRoot(otherPack.path());
    read();
    read();
    // Five reads give three lines: one for the first two reads, one after reset(), and one for the
    // two reads under the new root. So changing the content root must also forget what was already
    // said.
    EXPECT_EQ(Log::captured(),
              std::vector<std::string>(3, "FileUtils: no file 'gameInfo/none.plist' under the content root"));
}

}  // namespace
}  // namespace engine::testing
