// The short play on a pack with damaged files: the game plays on, and each damaged file is said
// once in the run however often the game reads it (a prey sheet at every prey, a game-info file
// at every question), with the right words for a picture that is there but is no picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scenarios/ScenarioSupport.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct Damaged {
    const char* file;
    std::vector<std::string> lines;  // every log line naming the file, in order
};

TEST(DamagedContentScenarioTest, EachDamagedFileIsSaidOnceInAShortPlay) {
    const Damaged damaged[] = {
        {"ccbResources/MainGame/EnemyCharacter/nomal_a.plist",
         {"PropertyList: '<pack>/ccbResources/MainGame/EnemyCharacter/nomal_a.plist' is malformed: XML: No document "
          "element found at offset 18",
          "SpriteFrameCache: sheet \"ccbResources/MainGame/EnemyCharacter/nomal_a.plist\" is missing or has no "
          "frames"}},
        {"gameInfo/PicBookEnemyCharacter.plist",
         {"PropertyList: '<pack>/gameInfo/PicBookEnemyCharacter.plist' is malformed: XML: No document element found "
          "at offset 18"}},
        {"ccbResources/MainGame/wall.png",
         {"Texture2D: \"ccbResources/MainGame/wall.png\" is not a PNG or JPEG picture",
          "LayoutReader: ccbItems/MainGame.ccbi: picture \"ccbResources/MainGame/wall.png\" cannot be read; the "
          "sprite stays empty"}},
    };
    testsupport::TempDir copy("rg-damaged-pack");
    std::error_code error;
    fs::copy(RG_TEST_CONTENT, copy.path(), fs::copy_options::recursive, error);
    ASSERT_FALSE(error) << error.message();
    for (const Damaged& d : damaged) std::ofstream(copy.file(d.file), std::ios::trunc) << "not a file of hers";

    scenario::HeadlessRun run;
    run.options.contentRoot = copy.path();
    std::ifstream script(RG_SOURCE_DIR "/desktop/scripts/short-play.txt");
    const std::string text((std::istreambuf_iterator<char>(script)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    ASSERT_TRUE(run.run(text).completed) << run.outcome.error;

    for (const Damaged& d : damaged) {
        SCOPED_TRACE(d.file);
        std::vector<std::string> said;
        for (const auto& r : run.recorder.recordsOf("log")) {
            std::string line = r["line"].get<std::string>();
            if (line.find(d.file) == std::string::npos) continue;
            if (const std::size_t at = line.find(copy.path()); at != std::string::npos)
                line.replace(at, copy.path().size(), "<pack>");
            said.push_back(line);
        }
        EXPECT_EQ(said, d.lines);
    }
    EXPECT_TRUE(run.logged("MainGame: the floor \"wall\" has no size; it gets no physics body"));
}

}  // namespace
