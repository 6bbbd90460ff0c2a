// The sample balloon messages: every list belongs to a form of the sample game, every
// message has a text, and the first form holds the whole tutorial.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/base/PropertyList.h"
#include "engine/base/Value.h"

namespace balloontest {
namespace {

std::string contentFile(const char* relative) { return std::string(RG_TEST_CONTENT) + "/" + relative; }

TEST(BalloonContentTest, EveryListBelongsToAFormAndTheFirstFormHoldsTheTutorial) {
    const engine::ValueMap forms = engine::PropertyList::readMapFromFile(contentFile("gameInfo/AllCharacters.plist"));
    std::set<std::string> formKeys;
    for (const engine::Value& form : forms.at("MainCharacters").vectorRef()) {
        formKeys.insert(form.mapRef().at("key").asString());
    }
    const engine::ValueMap lists = engine::PropertyList::readMapFromFile(contentFile("text/SubMessage.plist"));
    ASSERT_FALSE(lists.empty());
    for (const auto& [listKey, list] : lists) {
        SCOPED_TRACE(listKey);
        // The split is at the last underscore, so a form key may hold underscores itself: "3b_1"
        // gives the form "3b" and the choice "1".
        const auto cut = listKey.rfind('_');
        // Stops the test here because npos + 1 wraps to 0, and both substr calls below would then
        // return the whole key.
        ASSERT_NE(cut, std::string::npos);
        EXPECT_TRUE(formKeys.count(listKey.substr(0, cut)));
        EXPECT_TRUE(listKey.substr(cut + 1) == "0" || listKey.substr(cut + 1) == "1");
        // The type is asserted, not just expected, since vectorRef() and mapRef() below rely on
        // it.
        ASSERT_EQ(list.getType(), engine::Value::Type::VECTOR);
        for (const engine::Value& message : list.vectorRef()) {
            ASSERT_EQ(message.getType(), engine::Value::Type::MAP);
            EXPECT_FALSE(message.mapRef().at("contents").asString().empty());
        }
    }
    std::set<std::string> tutorialKeys;
    for (const engine::Value& message : lists.at("1_0").vectorRef()) {
        // messageKey is optional in a message, hence find() instead of at().
        const auto key = message.mapRef().find("messageKey");
        if (key != message.mapRef().end()) tutorialKeys.insert(key->second.asString());
    }
    // The keys sit in a set, so their order in the list and repeats do not matter; the streamed
    // step names the missing one.
    for (int step = 1; step <= 6; ++step) EXPECT_TRUE(tutorialKeys.count("tutorial_" + std::to_string(step))) << step;
}

}  // namespace
}  // namespace balloontest
