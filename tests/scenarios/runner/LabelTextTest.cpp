// Labels on the desktop: measured with real fonts under the same content-size and line-break
// rules as the headless estimate, drawn with a font that shows Japanese, and estimated again
// once the renderer is gone.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "desktop/core/render/SceneRenderer.h"
#include "desktop/core/render/TextLayout.h"
#include "engine/base/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/scene/Scene.h"

namespace {

// Measures labels while a SceneRenderer is alive, lays out the lines it would draw, and falls back
// to the headless estimate once it is destroyed. A renderer's lifetime decides which measurement a
// label gets, so each test creates its renderer before its labels. drawnLines joins both sides: it
// lays a label out with the renderer's font and compares the number of lines with the label's own
// count.
class LabelTextTest : public ::testing::Test {
protected:
    void SetUp() override { engine::FileUtils::setContentRoot(RG_TEST_CONTENT); }
    static engine::Label* label(const std::string& text, float size = 30.0f) {
        return engine::Label::createWithTTF(engine::TTFConfig("fonts/none.otf", size), text);
    }
};

TEST_F(LabelTextTest, ContentSizeFollowsTheHeadlessRulesWithTrueWidths) {
    desktop::SceneRenderer renderer;
    struct Case {
        const char* text;
        float width, height;  // the label's dimensions (0: free)
        // 0 has two readings: with a free width it is the exact count, as for the empty text; with
        // a width set it only asks for more than one.
        int lines;
    };
    const Case cases[] = {
        {"", 0, 0, 0},
        {"育てる", 0, 0, 1},
        {"一行目\n二行目\n", 0, 0, 3},
        {"とても長い文章は幅で折り返されて何行にもなります", 200, 0, 0},  // lines: more than one
        {"box", 300, 100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Label* l = label(c.text);
        l->setDimensions(c.width, c.height);
        const engine::Size size = l->getContentSize();
        if (c.lines > 0 || c.width == 0) {
            EXPECT_EQ(l->getStringNumLines(), c.lines);
        } else {
            EXPECT_GT(l->getStringNumLines(), 1);
        }
        if (c.width > 0) {
            EXPECT_EQ(size.width, c.width);
        }
        if (c.height > 0) {
            EXPECT_EQ(size.height, c.height);
        } else {
            // A free height is lines times line height, so the empty text, with 0 lines, is 0
            // high.
            EXPECT_EQ(size.height, static_cast<float>(l->getStringNumLines()) * l->getLineHeight());
        }
    }
    // A Japanese character is about one em wide, narrower Latin letters less: true widths.
    const float wide = label("育")->getContentSize().width;
    const float narrow = label("i")->getContentSize().width;
    EXPECT_NEAR(wide, 30.0f, 3.0f);
    // The estimate gives a Latin letter 0.55 em, 16.5 at size 30, which is not below half of a
    // 30-point character; only real glyph widths pass here.
    EXPECT_LT(narrow, 0.5f * wide);
}

// The drawn lines of a label under the renderer's font; the label's measured line count must
// be theirs.
std::vector<std::string> drawnLines(desktop::SceneRenderer& renderer, engine::Label& l) {
    const desktop::TextBlock block = desktop::layoutLabel(l, renderer.fonts().fontFor(l, desktop::labelPixelSize(l)));
    // EXPECT, not ASSERT: the ASSERT macros return without a value, so they do not compile in a
    // function that returns one.
    EXPECT_EQ(static_cast<int>(block.lines.size()), l.getStringNumLines());
    std::vector<std::string> lines;
    for (const desktop::TextLine& line : block.lines) lines.push_back(line.text);
    return lines;
}

TEST_F(LabelTextTest, TheRealFontBreaksAtWordsAndKeepsPunctuationOffTheLineStart) {
    desktop::SceneRenderer renderer;
    const struct {
        const char* text;
        const char* joiner;  // what the lines, joined by it, give back
    } cases[] = {
        {"Play the flower fortune once and see what the petals say today", " "},
        {"Costs 1 point. Use it now?", " "},
        {"Do you want to keep this warmth?", " "},
        {"お花のうらないを一回してみよう。今日はどんな日かな？", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Label* l = label(c.text, 24.0f);
        l->setDimensions(150.0f, 0.0f);
        const std::vector<std::string> lines = drawnLines(renderer, *l);
        // A text left on one line would pass the checks below without testing a single break.
        ASSERT_GT(lines.size(), 1U);
        std::string joined;
        for (const std::string& line : lines) {
            joined += (joined.empty() ? "" : c.joiner) + line;
            // rfind from position 0 is a starts-with test. The full-width marks take several bytes
            // in UTF-8, so front(), which sees one byte, only suits the ASCII "?".
            EXPECT_NE(line.rfind("。", 0), 0U) << line;
            EXPECT_NE(line.rfind("？", 0), 0U) << line;
            EXPECT_NE(line.front(), '?') << line;
            EXPECT_NE(line.back(), ' ') << line;
        }
        EXPECT_EQ(joined, c.text) << "no word is cut, no space drawn at a break";
    }
}

TEST_F(LabelTextTest, TheFallbackFontShowsJapanese) {
    desktop::SceneRenderer renderer;
    engine::Label* l = label("育てる");
    TTF_Font* font = renderer.fonts().fontFor(*l, 30);
    ASSERT_NE(font, nullptr) << "fontconfig found no font";
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, 0x80B2)) << renderer.fonts().fallbackFile() << " has no 育";

    engine::Scene* scene = engine::Scene::create();
    l->setPosition(320.0f, 568.0f);
    scene->addChild(l);
    const desktop::Image& frame = renderer.render(scene);
    int lit = 0;
    // A box of 100 × 40 pixels around (320, 568). In a frame 1136 high, 568 is the same row
    // counted from the top or the bottom.
    for (int y = 548; y < 588; ++y)
        for (int x = 270; x < 370; ++x) lit += frame.at(x, y).r > 128 ? 1 : 0;
    EXPECT_GT(lit, 100) << "white glyphs drawn around the label's position";
}

TEST_F(LabelTextTest, WithoutTheRendererLabelsAreEstimatedAgain) {
    { desktop::SceneRenderer renderer; }
    // The renderer's destructor ran at the end of the block above. Four letters at 0.55 of 30
    // points make 66, whatever their real widths.
    EXPECT_EQ(label("iiii")->getContentSize().width, 4 * 30.0f * 0.55f);
}

}  // namespace
