// The sample content of the opening and the endings: every text a step shows, and every
// timeline and member the scenes ask their layouts for.
#include <gtest/gtest.h>

#include <vector>

#include "Ending.h"
#include "Opening.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Label.h"
#include "game/story/StoryFixture.h"

namespace storytest {
namespace {

class StoryContentTest : public StoryFixture {};

// A failed ASSERT leaves only this helper. The calling test is marked as failed but goes on, so
// callers must not rely on a manager being there afterwards.
void expectTimelines(const StoryLayer* layer, const std::vector<const char*>& names) {
    ASSERT_NE(layer->getAnimationManager(), nullptr);
    for (const char* name : names) EXPECT_TRUE(layer->getAnimationManager()->hasSequence(name)) << name;
}

TEST_F(StoryContentTest, TheOpeningHasATextForEveryPageAndEveryTimeline) {
    const engine::ValueVector pages = engine::FileUtils::getValueVectorFromFile(Opening::kTextFile);
    // More texts than pages are accepted, but the loop below checks the surplus entries too. The
    // check is fatal because a short list would leave some page without a text.
    ASSERT_GE(pages.size(), static_cast<std::size_t>(Opening::kPageCount));
    for (const engine::Value& page : pages) {
        EXPECT_EQ(page.getType(), engine::Value::Type::STRING);
        EXPECT_FALSE(page.asString().empty());
    }
    auto* opening = swapIn<Opening>(Opening::createScene());
    ASSERT_NE(opening, nullptr);
    EXPECT_NE(opening->getLabel1(), nullptr);
    EXPECT_NE(opening->getLabel2(), nullptr);
    expectTimelines(opening,
                    {"text0101", "text0102", "text0201", "text0202", "text0301", "text0302", "text0401", "text0402"});
    EXPECT_FALSE(logged("is not of the expected kind"));

    // The scene pictures ("sprites", tags 1 to 4) lie on the screen, above the texts.
    engine::Node* sprites = nullptr;
    for (engine::Node* child : opening->getChildren()) {
        // Needs both the first and the last tag, so a child that merely has some node tagged 1 is
        // passed over.
        if (child->getChildByTag(1) && child->getChildByTag(4)) sprites = child;
    }
    ASSERT_NE(sprites, nullptr);
    for (engine::Node* picture : sprites->getChildren()) {
        // Half the content size is the centre in the picture's own space, for example (100, 50)
        // for a picture of 200 by 100. Converting it to world space takes in the position and
        // scale of the picture and its parents.
        const engine::Vec2 centre = picture->convertToWorldSpace(
            engine::Vec2(picture->getContentSize().width / 2.0f, picture->getContentSize().height / 2.0f));
        EXPECT_GT(centre.x, 0.0f);
        EXPECT_LT(centre.x, 640.0f);
        // The lower limit is the origin of the first label's own space, so a picture whose centre
        // sinks below that point fails even though it is still on the screen.
        EXPECT_GT(centre.y, opening->getLabel1()->convertToWorldSpace(engine::Vec2::ZERO).y);
        EXPECT_LT(centre.y, 1136.0f);
    }
}

TEST_F(StoryContentTest, EveryEndingHasItsTextsTimelinesAndLabels) {
    struct Case {
        int number;
        const char* textKey;  // null: shows no texts
        std::size_t texts;
        std::vector<const char*> timelines;
    };
    // Apart from "fin", an ending has one timeline for each text: ending 3 has ten of both. Ending
    // 2 is the exception, with "text0101" but no texts. The text counts are minimums, while the
    // timeline names must all exist.
    const Case cases[] = {
        {1, "EndingA", 2, {"text0101", "text0102", "fin"}},
        {2, nullptr, 0, {"text0101", "fin"}},
        {3,
         "EndingC",
         10,
         {"text0101", "text0102", "text0201", "text0301", "text0302", "text0401", "text0402", "text0403", "text0404",
          "text0405", "fin"}},
        {4, "EndingD", 3, {"text0101", "text0102", "text0103", "fin"}},
    };
    const engine::ValueMap texts = engine::FileUtils::getValueMapFromFile(Ending::kTextFile);
    for (const Case& c : cases) {
        SCOPED_TRACE("ending " + std::to_string(c.number));
        if (c.textKey) {
            // Checked first because at() throws on a missing key, which would end the whole test
            // without naming the ending's key.
            ASSERT_EQ(texts.count(c.textKey), 1u);
            const engine::ValueVector entries = texts.at(c.textKey).asValueVector();
            ASSERT_GE(entries.size(), c.texts);
            for (std::size_t i = 0; i < c.texts; ++i) EXPECT_FALSE(entries[i].asString().empty());
        }
        // The two log checks at the end of the loop must see this ending's lines only, not those
        // of the ending before it.
        engine::Log::clearCaptured();
        auto* ending = swapIn<Ending>(Ending::createScene(c.number, false));
        ASSERT_NE(ending, nullptr);
        EXPECT_NE(ending->getLabel1(), nullptr);
        EXPECT_NE(ending->getLabel2(), nullptr);
        expectTimelines(ending, c.timelines);
        EXPECT_FALSE(logged("is not of the expected kind"));
        EXPECT_FALSE(logged("gave no Ending layer"));
    }
}

}  // namespace
}  // namespace storytest
