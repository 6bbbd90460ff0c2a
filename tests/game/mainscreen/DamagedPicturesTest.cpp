// The main screen on a damaged content pack: a picture that is missing or not a picture leaves
// the nodes built from it without a size, and whatever gets a physics body from such a size
// goes on without one, with a log line, while presents still drop and the field plays on.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "GameItems/ExpItem.h"
#include "MainGame.h"
#include "engine/events/NotificationCenter.h"
#include "game/mainscreen/MainGameFixture.h"

namespace mainscreentest {
namespace {

struct Damage {
    const char* file;
    bool garbage;  // replaced by bytes that are no picture, else removed
    const char* line;
};

const Damage kDamages[] = {
    {"ccbResources/MainGame/wall.png", false, "MainGame: the floor \"wall\" has no size; it gets no physics body"},
    {"ccbResources/MainGame/wall.png", true, "MainGame: the floor \"wall\" has no size; it gets no physics body"},
    {"ccbResources/MainGame/Menus.png", false,
     "ExpItem: the item has no size; the presented item gets no physics body"},
    {"ccbResources/MainGame/Menus.plist", true,
     "ExpItem: the item has no size; the presented item gets no physics body"},
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.file << (damage.garbage ? " (not a picture)" : " (removed)");
}

class DamagedPicturesTest : public MainGameFixture, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedPicturesTest, TheScreenBuildsNoBodyFromAPictureWithoutSizeAndPlaysOn) {
    const Damage& damage = GetParam();
    if (damage.garbage) {
        // A picture's signature, then no header: neither decodable nor measurable.
        static constexpr char kNotAPicture[] = "\x89PNG\r\n\x1a\n not a picture \x01\x02\xff";
        useContentWithFile(damage.file, std::string(kNotAPicture, sizeof kNotAPicture - 1));
    } else {
        useContentWithoutFile(damage.file);
    }
    storeReturningPlayer(2, "2", 1000);  // the wave comes at once
    ASSERT_NE(enterMainGame(), nullptr);

    auto* present = engine::Node::create();
    present->setTag(3);
    engine::NotificationCenter::getInstance()->postNotification("sim_exp_item_present", present);
    advance(3.0);
    EXPECT_EQ(items().size(), 3u) << "the present still drops its items";
    EXPECT_TRUE(logged(damage.line));
    EXPECT_FALSE(prey().empty()) << "the wave still walks in";
}

INSTANTIATE_TEST_SUITE_P(Pack, DamagedPicturesTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& param) {
                             return "case" + std::to_string(param.index);
                         });

}  // namespace
}  // namespace mainscreentest
