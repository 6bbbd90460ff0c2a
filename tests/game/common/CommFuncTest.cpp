/*
 * Pins the static CommFunc helpers to exact results, from node and font set-up through dates,
 * random draws and counters to links, item records and the app panel. Inputs that would vary are
 * fixed before the call: WallClock and LocalTime decide the date, Random::script() supplies raw
 * draws in order, and Settings holds the link parts. Captured log lines are read where the return
 * value alone does not show why a helper decided as it did.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "Common/CommFunc.h"
#include "engine/base/Log.h"
#include "engine/base/Seams.h"
#include "engine/base/Settings.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Label.h"
#include "engine/scene/Node.h"
#include "engine/ui/ControlButton.h"
#include "game/common/GameDataFixture.h"

using common::CommFunc;
using engine::Value;

namespace {

class CommFuncTest : public gametest::GameDataFixture {};

TEST_F(CommFuncTest, PresenceTestIgnoresTheValue) {
    // A null value and a zero both count as present, since only the key matters, and keys are
    // case-sensitive: "Zero" is not "zero".
    const engine::ValueMap record{{"empty", Value()}, {"zero", Value(0)}};
    EXPECT_TRUE(CommFunc::mapKeyExists(record, "empty"));
    EXPECT_TRUE(CommFunc::mapKeyExists(record, "zero"));
    EXPECT_FALSE(CommFunc::mapKeyExists(record, "Zero"));
}

TEST_F(CommFuncTest, CascadeOpacityReachesEveryNodeOfTheTree) {
    // Only the root needs its own reference; addChild() makes the tree hold the other nodes.
    engine::RefPtr<engine::Node> root(engine::Node::create());
    engine::Node* button = engine::Node::create();
    engine::Node* label = engine::Node::create();
    engine::Node* leaf = engine::Node::create();
    root->addChild(button);
    root->addChild(leaf);
    button->addChild(label);
    CommFunc::setCascadeOpacity(root.get());
    for (engine::Node* node : {root.get(), button, label, leaf}) EXPECT_TRUE(node->isCascadeOpacityEnabled());
    root->setOpacity(0);
    // The label sits two levels down, so the root's opacity reaches it only if the button between
    // them cascades as well.
    EXPECT_EQ(label->getDisplayedOpacity(), 0);
    // A null root is accepted and ignored.
    CommFunc::setCascadeOpacity(nullptr);
}

TEST_F(CommFuncTest, MainFontConfigTruncatesTheSize) {
    const engine::TTFConfig config = CommFunc::getMainFontConfig(CommFunc::kMainFont, 23.9f);
    EXPECT_EQ(config.fontFilePath, "fonts/UDTypos515Std-Regular.otf");
    // The fraction is cut off, not rounded: 23.9 gives 23.
    EXPECT_EQ(config.fontSize, 23);
    EXPECT_EQ(config.glyphs, engine::GlyphCollection::DYNAMIC);
    EXPECT_EQ(config.customGlyphs, nullptr);
    EXPECT_FALSE(config.distanceFieldEnabled);
    EXPECT_EQ(config.outlineSize, 0);
}

TEST_F(CommFuncTest, SmokeIsGroupedOpaqueWhiteDoubledAndUnattached) {
    engine::ParticleSystem* smoke = CommFunc::getParticleSmoke();
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->getParent(), nullptr);
    EXPECT_EQ(smoke->getPositionType(), engine::ParticleSystem::PositionType::GROUPED);
    for (const engine::Color4F& c : {smoke->getStartColor(), smoke->getEndColor()}) {
        EXPECT_EQ(c.r, 255.0f);
        EXPECT_EQ(c.g, 255.0f);
        EXPECT_EQ(c.b, 255.0f);
        EXPECT_EQ(c.a, 255.0f);
    }
    EXPECT_EQ(smoke->getScale(), 2.0f);
    EXPECT_EQ(smoke->getSpeed(), 40.0f);
    EXPECT_NE(CommFunc::getParticleSmoke(), smoke) << "a new system on every call";
}

TEST_F(CommFuncTest, LocalDateIsUnpadded) {
    struct Case {
        int64_t utc;
        int offset;
        const char* text;
    };
    const Case cases[] = {
        {1736035200, 0, "2025-1-5"},                 // 2025-01-05 00:00 UTC
        {1765238400, 0, "2025-12-9"},                // 2025-12-09 00:00 UTC
        {1765238400 - 1, 0, "2025-12-8"},            // a second earlier
        {1765238400 - 3600, 9 * 3600, "2025-12-9"},  // 08:00 local, nine hours east
        {1765238400, -5 * 3600, "2025-12-8"},        // 19:00 the day before, five hours west
    };
    for (const Case& c : cases) {
        engine::WallClock::set(c.utc);
        engine::LocalTime::setUtcOffset(c.offset);
        // Month and day come without leading zeros, so 5 January reads "2025-1-5".
        EXPECT_EQ(CommFunc::getNowTimeYMD("%d-%d-%d").asString(), c.text) << c.utc << " " << c.offset;
    }
    // The clock still stands at the last row's time. The five hours west set there change the date
    // text but not this value, which stays in UTC.
    EXPECT_EQ(CommFunc::getNowTime(), 1765238400);
}

TEST_F(CommFuncTest, DateFormatTakesOnlyItsThreeNumbers) {
    engine::WallClock::set(1736035200);
    EXPECT_EQ(CommFunc::getNowTimeYMD("%d/%d/%d 100%%").asString(), "2025/1/5 100%");
    // A conversion other than %d, or a fourth %d with no number left for it, gives an empty text
    // and a log line. A doubled percent sign is allowed and prints one.
    EXPECT_EQ(CommFunc::getNowTimeYMD("%s-%d").asString(), "");
    EXPECT_EQ(CommFunc::getNowTimeYMD("%d %d %d %d").asString(), "");
    EXPECT_TRUE(engine::Log::capturedContains("unsupported conversion"));
}

TEST_F(CommFuncTest, PercentDrawWithTheRandomSeam) {
    struct Case {
        uint32_t draw;  // gives 1 + draw mod 100
        int percent;
        bool success;
    };
    // The draw succeeds when 1 + draw mod 100 is at most the percentage. Draw 29 gives 30 and
    // passes at 30, draw 30 gives 31 and fails, and 129 wraps to 30 again. The largest draw,
    // 4294967295, gives 96, so it passes at 96 and fails at 95. As the lowest result is 1 and the
    // highest 100, 0 percent always fails and 100 always passes.
    const Case cases[] = {{0, 0, false},   {99, 100, true}, {0, 100, true},          {29, 30, true},
                          {30, 30, false}, {129, 30, true}, {4294967295u, 96, true}, {4294967295u, 95, false}};
    for (const Case& c : cases) {
        engine::Random::script({c.draw});
        EXPECT_EQ(CommFunc::execProbability(c.percent), c.success) << c.draw << " vs " << c.percent;
    }
    engine::Random::script({29});
    // The table row with draw 29 and 30 percent has already logged this same line, so the capture
    // is emptied to show that this call writes it.
    engine::Log::clearCaptured();
    CommFunc::execProbability(30);
    EXPECT_TRUE(engine::Log::capturedContains("確率 30 が 30 より小さかったらtrue"));
}

TEST_F(CommFuncTest, RandomFractionUsesTheLow23Bits) {
    // The low 23 bits are divided by 2^23 = 8388608. 0x7FFFFF gives the largest result, just below
    // 1, and 0x400000 is half the range. 0xFF800000 has only higher bits set and so gives 0.
    engine::Random::script({0, 0x7FFFFF, 0x400000, 0xFF800000u});
    EXPECT_EQ(CommFunc::getRandomDecimalFraction(), 0.0f);
    EXPECT_EQ(CommFunc::getRandomDecimalFraction(), 1.0f - 1.0f / 8388608.0f);
    EXPECT_EQ(CommFunc::getRandomDecimalFraction(), 0.5f);
    EXPECT_EQ(CommFunc::getRandomDecimalFraction(), 0.0f);
}

TEST_F(CommFuncTest, WrapAroundCounters) {
    struct Case {
        int value;
        bool up;
        int next;
    };
    // Counting up from the maximum or beyond goes to the minimum (4 and 9 give 0); counting down
    // from the minimum or below goes to the maximum (0 and -3 give 4).
    const Case cases[] = {{4, true, 0}, {0, false, 4}, {2, true, 3}, {2, false, 1}, {9, true, 0}, {-3, false, 4}};
    for (const Case& c : cases) EXPECT_EQ(CommFunc::getNextNumber(c.value, 4, 0, c.up), c.next) << c.value;
    // Without the last argument the counter goes up.
    EXPECT_EQ(CommFunc::getNextNumber(4, 4, 0), 0);
    EXPECT_EQ(CommFunc::getNextNumber(3, 4, 0), 4);
}

TEST_F(CommFuncTest, ShareTextAndReviewLinkComeFromSettings) {
    engine::Settings::set("RG_SHARE_IOS_URL", "https://i.example/g");
    engine::Settings::set("RG_SHARE_ANDROID_URL", "https://a.example/g");
    EXPECT_EQ(CommFunc::getShareText("Hati grew!").asString(),
              "Hati grew! #Kestrova【iOS版】 https://i.example/g 【Android版】 https://a.example/g");
    // The message is plain text, not a format: its percent signs must come through unchanged.
    // rfind() with position 0 tests for a prefix.
    EXPECT_EQ(CommFunc::getShareText("%s%n").asString().rfind("%s%n #Kestrova", 0), 0u);

    engine::Settings::set("RG_STORE_WEB_URL", "https://store.example");
    engine::Settings::set("RG_APP_ID", "org.example.game");
    EXPECT_EQ(CommFunc::reviewUrl(), "https://store.example/store/apps/details?id=org.example.game");
    // The id is percent-encoded; a raw "&" or "=" would otherwise split the query into further
    // parameters.
    engine::Settings::set("RG_APP_ID", "a&b=c d");
    EXPECT_EQ(CommFunc::reviewUrl(), "https://store.example/store/apps/details?id=a%26b%3Dc%20d");
    CommFunc::reviewJump();  // no host here: the call does nothing and returns
}

TEST_F(CommFuncTest, ItemPieceReader) {
    const engine::ValueMap listed = CommFunc::getItemInfo(2, "");
    EXPECT_TRUE(listed.at("item_exists").asBool());
    EXPECT_EQ(listed.at("thumb_path").asString(), "s_item_piece_b.png");
    // Number 101 has a picture name of its own, while 105 gets a numbered one: 105 - 100 = 5,
    // written with two digits as "05".
    const engine::ValueMap listedPiece = CommFunc::getItemInfo(101, "");
    EXPECT_EQ(listedPiece.at("path").asString(), "item_piece_first.png");
    const engine::ValueMap piece = CommFunc::getItemInfo(105, "");
    EXPECT_EQ(piece.at("path").asString(), "item_piece_05.png");
    EXPECT_EQ(piece.at("thumb_path").asString(), "s_item_piece_05.png");
    EXPECT_EQ(piece.at("text").asString(), "絵かと思ったら、何かの\n破片みたいだ");
    // An unknown number gives a record with this one entry, so readers have to test item_exists
    // before they use at() on the other keys.
    EXPECT_EQ(CommFunc::getItemInfo(129, ""), (engine::ValueMap{{"item_exists", Value(false)}}));
    EXPECT_TRUE(engine::Log::capturedContains("アイテム番号:129"));
}

// A panel holding `count` control buttons, each tagged `tag`.
std::vector<engine::ControlButton*> addButtons(engine::Node* panel, int count, int tag) {
    std::vector<engine::ControlButton*> buttons;
    for (int i = 0; i < count; ++i) {
        buttons.push_back(engine::ControlButton::create());
        buttons.back()->setTag(tag);
        // The panel holds the buttons, so the returned pointers are good only while the panel
        // lives.
        panel->addChild(buttons.back());
    }
    return buttons;
}

TEST_F(CommFuncTest, RandomAppsAreDistinctAndSkipTheExcluded) {
    // The sample pack lists four apps; draws give 1 + draw mod 4.
    engine::RefPtr<engine::Node> panel(engine::Node::create());
    const auto buttons = addButtons(panel.get(), 3, -1);
    // Excluded and repeated numbers are drawn again and not replaced by a neighbour. The sixth
    // draw fills the third button.
    engine::Random::script({1, 1, 0, 0, 3, 2, 3});  // 2 (excluded), 2, 1, 1, 4 → buttons 1, 4, then 3
    CommFunc::setRandomApp(panel.get(), 2);
    EXPECT_EQ(buttons[0]->getTag(), 1);
    EXPECT_EQ(buttons[1]->getTag(), 4);
    EXPECT_EQ(buttons[2]->getTag(), 3);
    EXPECT_TRUE(engine::Log::capturedContains("ランダムの数字:2, 除外する数字:2"));
}

TEST_F(CommFuncTest, RandomAppsStopWhenNoAppIsLeft) {
    engine::RefPtr<engine::Node> panel(engine::Node::create());
    // -7 is no app number, so a button that was left alone can be recognised afterwards.
    const auto buttons = addButtons(panel.get(), 4, -7);
    engine::Random::seed(7);
    // Four apps less the excluded one leave three for four buttons. The last button has no
    // candidate, and the call has to stop there instead of drawing on without end.
    CommFunc::setRandomApp(panel.get(), std::vector<int>{4});
    std::vector<int> tags;
    for (auto* b : buttons) tags.push_back(b->getTag());
    // The order depends on the seed; sorting makes the check depend only on which apps were used.
    std::sort(tags.begin(), tags.end());
    EXPECT_EQ(tags, (std::vector<int>{-7, 1, 2, 3}));
    EXPECT_TRUE(engine::Log::capturedContains("no app left"));
}

TEST_F(CommFuncTest, AppLinksFallBackToTheDeveloperPage) {
    engine::Settings::set("RG_DEVELOPER_PAGE_URL", "https://store.example/dev");
    EXPECT_EQ(CommFunc::getAppUrl(2).asString(), "market://details?id=org.example.sample.tides");
    // No app in the sample pack has number 42, so the developer page stands in for its link.
    EXPECT_EQ(CommFunc::getAppUrl(42).asString(), "https://store.example/dev");
}

}  // namespace
