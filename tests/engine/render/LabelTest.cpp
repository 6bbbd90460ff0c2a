/*
 * Checks how a label stores its font settings and text and how it arrives at a content size.
 * Without a measurer the size is an estimate from the text, the font size, the line height and the
 * dimensions; an installed measurer replaces that estimate. The measurer is static and shared by
 * all labels, so the fixture removes it after each test.
 */
#include <gmock/gmock.h>

#include "engine/EngineTestFixture.h"
#include "engine/render/Label.h"

namespace engine::testing {
namespace {

class LabelTest : public EngineTest {
protected:
    // Cleared before the base teardown, since a measurer left behind would size the labels of
    // later tests.
    void TearDown() override {
        Label::setMeasurer(nullptr);
        EngineTest::TearDown();
    }
};

TEST_F(LabelTest, FontSizeIsTruncatedToAnInt) {
    // The fraction is cut off, not rounded: 23.9 gives 23 and 0.4 gives 0.
    for (auto [given, want] : {std::pair{16.5f, 16}, {23.9f, 23}, {24.0f, 24}, {0.4f, 0}}) {
        EXPECT_EQ(TTFConfig("fonts/test.ttf", given).fontSize, want);
    }
    const TTFConfig config("fonts/test.ttf", 20.7f);
    EXPECT_EQ(config.glyphs, GlyphCollection::DYNAMIC);
    EXPECT_EQ(config.customGlyphs, nullptr);
    EXPECT_FALSE(config.distanceFieldEnabled);
    EXPECT_EQ(config.outlineSize, 0);
}

TEST_F(LabelTest, KeepsItsSettings) {
    Label* label = Label::createWithTTF(TTFConfig("fonts/test.ttf", 22.0f), "EXP 4 / 30 MP");
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->getFontSize(), 22.0f);
    label->setString("00 : 00");
    label->setLineHeight(18.0f);
    label->setTextColor(Color4B(0, 0, 0, 255));
    label->setAlignment(TextHAlignment::CENTER, TextVAlignment::TOP);
    EXPECT_EQ(label->getString(), "00 : 00");
    EXPECT_FLOAT_EQ(label->getLineHeight(), 18.0f);
    EXPECT_EQ(label->getTextColor(), Color4B(0, 0, 0, 255));
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::CENTER);
    EXPECT_TRUE(label->usesTTF());
}

TEST_F(LabelTest, HeadlessSizeIsEstimatedAndWraps) {
    Label* label = Label::createWithTTF(TTFConfig("fonts/test.ttf", 20.0f), "abcd");
    const Size oneLine = label->getContentSize();
    EXPECT_GT(oneLine.width, 0.0f);
    EXPECT_EQ(label->getStringNumLines(), 1);
    label->setString("こんにちは");  // full-width letters are wider
    EXPECT_GT(label->getContentSize().width, oneLine.width);
    label->setLineHeight(30.0f);
    // A height of 0 leaves the height to the text. The five letters do not fit into 45 and wrap to
    // three lines, so the size is the given width by 3 * 30 = 90.
    label->setDimensions(45.0f, 0.0f);
    EXPECT_EQ(label->getStringNumLines(), 3);
    EXPECT_EQ(label->getContentSize(), Size(45.0f, 90.0f));
    label->setString("a\nb");
    EXPECT_EQ(label->getStringNumLines(), 2);
}

TEST_F(LabelTest, AMissingFontIsLoggedAndTheLabelStillWorks) {
    Label* label = Label::createWithTTF(TTFConfig("fonts/absent.otf", 24.0f), "text");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(Log::capturedContains("fonts/absent.otf"));
    EXPECT_EQ(label->getTTFConfig().fontFilePath, "fonts/absent.otf");
    // The return value tells whether the font could be loaded; the label stays usable after a
    // failure and takes a good font next.
    EXPECT_FALSE(label->setTTFConfig(TTFConfig("fonts/absent.otf", 12.0f)));
    EXPECT_TRUE(label->setTTFConfig(TTFConfig("fonts/test.ttf", 12.0f)));
}

TEST_F(LabelTest, AnInstalledMeasurerDecidesTheSize) {
    // Installed before the label exists, so the first size already comes from it. The text has 8
    // letters, which gives 8 by 9.
    Label::setMeasurer([](const Label& l) {
        return Label::Measure{Size(static_cast<float>(l.getString().size()), 9), 1};
    });
    Label* label = Label::createWithSystemFont("HiraKaku", "HiraKaku-W3", 30.0f);
    EXPECT_EQ(label->getContentSize(), Size(8, 9));
    EXPECT_EQ(label->getSystemFontName(), "HiraKaku-W3");
    EXPECT_FALSE(label->usesTTF());
}

}  // namespace
}  // namespace engine::testing
