// Clipping nodes in the software renderer: children show only where the stencil's alpha is above
// the threshold (or, inverted, only where it is not), masks follow the node and nest, and opacity
// and visibility act on stencil and content as on any child.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "desktop/core/render/SceneRenderer.h"
#include "engine/base/FileUtils.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/TempDir.h"

namespace {
using desktop::Image;
using desktop::Rgba;
using engine::ClippingNode;

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kRed{255, 0, 0, 255};

// Frame pixel of a design point (640 × 1136, y up).
struct At {
    int x, y;
};
// The design size equals the frame size, so there is no scaling, only the flip of y. Design (85,
// 100) becomes column 85, row 1036, the row that spans y 99 to 100. A y of 0 would give row 1136,
// one past the last row, so probe points need a y above 0.
At pixelOf(float x, float y) { return At{static_cast<int>(x), static_cast<int>(1136.0f - y)}; }

// Builds a scene with an opaque blue background and reads single pixels of it back. Blue therefore
// means that a mask blocked the content, and white that it let the content through. Tests add
// their own nodes to the scene, then call pixel(), which draws the scene in its current state.
class ClippingNodeDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The content root must point at the temporary folder before a test creates a sprite,
        // since stepsStencil() names the picture by its bare file name.
        engine::FileUtils::setContentRoot(content.path());
        // Four columns of falling alpha: 255, 128, 3, 2.
        Image steps(4, 4);
        const uint8_t alphas[] = {255, 128, 3, 2};
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) steps.set(x, y, Rgba{255, 255, 255, alphas[x]});
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test
        // runs with the scene still null.
        ASSERT_TRUE(steps.savePng(content.file("steps.png")));
        engine::GLView* view = engine::GLView::createWithRect("test", engine::Rect(0, 0, 640, 1136));
        view->setDesignResolutionSize(640.0f, 1136.0f, engine::ResolutionPolicy::FIXED_WIDTH);
        engine::Director::getInstance()->setOpenGLView(view);
        scene = engine::Scene::create();
        // The z order of -10 keeps the background under nodes added at 0 or -1. It carries no tag
        // 1, so the loops that call removeChildByTag(1) leave it in place.
        scene->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 255, 255)), -10);
    }
    // The alpha steps, 40 × 40 points centred on (100, 100): its columns are 10 points wide from x = 80.
    static engine::Sprite* stepsStencil() {
        engine::Sprite* sprite = engine::Sprite::create("steps.png");
        sprite->setScale(10.0f);
        sprite->setPosition(100.0f, 100.0f);
        return sprite;
    }
    // An opaque 100-point square with its bottom-left corner at (x, y).
    static engine::LayerColor* square(float x, float y) {
        engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), 100.0f, 100.0f);
        layer->setPosition(x, y);
        return layer;
    }
    // White over the whole window, as the clipped content.
    static engine::LayerColor* whiteContent() {
        return engine::LayerColor::create(engine::Color4B(255, 255, 255, 255));
    }
    // Renders a whole new frame for each probe, so a change to the nodes shows in the very next
    // call. The one renderer lives through the test, which lets a test check that nothing of an
    // earlier frame remains.
    Rgba pixel(float x, float y) {
        const At at = pixelOf(x, y);
        return renderer.render(scene).at(at.x, at.y);
    }

    testsupport::TempDir content;
    desktop::SceneRenderer renderer;
    engine::Scene* scene = nullptr;
};

// With nothing under it, a masked draw lands on the frame's clear: the pixels its mask blocks show
// the clear, not what the previous frame left there.
TEST_F(ClippingNodeDrawingTest, BlockedPixelsOverTheClearShowTheClear) {
    constexpr Rgba kBars{0, 0, 0, 255};
    // This takes out the blue background as well, so that only the frame's clear lies under the
    // masked draw.
    scene->removeAllChildren();
    scene->addChild(whiteContent());
    // The first frame paints the window white. If the next frame kept old pixels where the mask
    // blocks, they would read white there instead of the black of the clear.
    EXPECT_EQ(pixel(60.0f, 100.0f), kWhite);
    scene->removeAllChildren();
    ClippingNode* clip = ClippingNode::create(stepsStencil());
    clip->setAlphaThreshold(0.5f);
    clip->setInverted(true);  // the two opaque columns block, everything else passes
    clip->addChild(whiteContent());
    scene->addChild(clip);
    EXPECT_EQ(pixel(85.0f, 100.0f), kBars) << "blocked";
    EXPECT_EQ(pixel(95.0f, 100.0f), kBars) << "blocked";
    EXPECT_EQ(pixel(105.0f, 100.0f), kWhite);
    EXPECT_EQ(pixel(60.0f, 100.0f), kWhite);
}

// The comparison is strict and works on alpha divided by 255: 128 gives 0.502, 3 gives 0.0118 and
// 2 gives 0.0078. So 0.01 parts the last two columns, 0.5 and 0.6 lie on either side of the
// second, and 1.0 lets nothing through, as even 255 gives exactly 1.
TEST_F(ClippingNodeDrawingTest, ContentShowsWhereTheStencilAlphaIsAboveTheThreshold) {
    struct Case {
        const char* name;
        float threshold;
        bool inverted;
        std::vector<Rgba> columns;  // alpha 255, 128, 3, 2
        // The colour beyond the stencil's edges, where it draws nothing: blocked even at threshold
        // 0, and shown once the node is inverted.
        Rgba outside;
    };
    const Case cases[] = {
        {"every drawn pixel", 0.0f, false, {kWhite, kWhite, kWhite, kWhite}, kBlue},
        {"above 0.01", 0.01f, false, {kWhite, kWhite, kWhite, kBlue}, kBlue},
        {"above one half", 0.5f, false, {kWhite, kWhite, kBlue, kBlue}, kBlue},
        {"above 0.6", 0.6f, false, {kWhite, kBlue, kBlue, kBlue}, kBlue},
        {"above 1: nothing", 1.0f, false, {kBlue, kBlue, kBlue, kBlue}, kBlue},
        {"inverted, above 0.01", 0.01f, true, {kBlue, kBlue, kBlue, kWhite}, kWhite},
        {"inverted, above 1: everything", 1.0f, true, {kWhite, kWhite, kWhite, kWhite}, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes out the clipping node of the case before, which was added with tag 1. In the first
        // case there is none to remove.
        scene->removeChildByTag(1);
        ClippingNode* clip = ClippingNode::create(stepsStencil());
        clip->setAlphaThreshold(c.threshold);
        clip->setInverted(c.inverted);
        clip->addChild(whiteContent());
        scene->addChild(clip, 0, 1);
        // Probes the middle of each 10-point column: x = 85, 95, 105 and 115.
        for (size_t column = 0; column < 4; ++column)
            EXPECT_EQ(pixel(85.0f + 10.0f * static_cast<float>(column), 100.0f), c.columns[column]) << column;
        EXPECT_EQ(pixel(60.0f, 100.0f), c.outside) << "left of the stencil";
        // The stencil ends at y = 120, so this point lies above it while its x is still within the
        // stencil's width.
        EXPECT_EQ(pixel(100.0f, 130.0f), c.outside) << "above the stencil";
    }
}

TEST_F(ClippingNodeDrawingTest, StencilAndContentMoveWithTheParent) {
    engine::Node* holder = engine::Node::create();
    ClippingNode* clip = ClippingNode::create(stepsStencil());
    clip->addChild(whiteContent());
    holder->addChild(clip);
    scene->addChild(holder);
    scene->addChild(square(0.0f, 0.0f));  // drawn after the clipping node, so unclipped
    // The holder moves only after the whole tree is built, so the mask must follow the parent's
    // place at drawing time. The stencil now covers x 280 to 320 and y 380 to 420.
    holder->setPosition(200.0f, 300.0f);
    EXPECT_EQ(pixel(285.0f, 400.0f), kWhite);
    // Probed at y = 115 and not 100, because the unclipped square fills everything up to y = 100
    // and would hide the answer.
    EXPECT_EQ(pixel(85.0f, 115.0f), kBlue) << "the old place";
    EXPECT_EQ(pixel(260.0f, 400.0f), kBlue);
    EXPECT_EQ(pixel(50.0f, 50.0f), kWhite) << "the mask ends with the clipping node's subtree";

    holder->setScale(2.0f);  // columns now 20 points wide from x = 160 + 200
    clip->setAlphaThreshold(0.5f);
    // With 20-point columns from x = 360, the second ends at 400. The two probes lie 5 points to
    // either side of that edge, where alpha 128 passes the threshold of one half and alpha 3 does
    // not.
    EXPECT_EQ(pixel(395.0f, 500.0f), kWhite) << "second column";
    EXPECT_EQ(pixel(405.0f, 500.0f), kBlue) << "third column";
}

TEST_F(ClippingNodeDrawingTest, NestedClippingNodesShowWhatBothLetThrough) {
    // The outer square covers 100..200 both ways, the inner one 150..250.
    ClippingNode* outer = ClippingNode::create(square(100.0f, 100.0f));
    ClippingNode* inner = ClippingNode::create(square(150.0f, 150.0f));
    inner->addChild(whiteContent());
    outer->addChild(inner);
    // The red patch covers 110 to 130, wholly outside the inner square. It stays visible only if
    // the inner mask is kept away from its siblings.
    engine::LayerColor* red = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 20.0f, 20.0f);
    red->setPosition(110.0f, 110.0f);
    outer->addChild(red, -1);  // under the inner node, clipped by the outer one only
    scene->addChild(outer);

    EXPECT_EQ(pixel(175.0f, 175.0f), kWhite) << "in both";
    EXPECT_EQ(pixel(140.0f, 180.0f), kBlue) << "in the outer only";
    EXPECT_EQ(pixel(225.0f, 225.0f), kBlue) << "in the inner only";
    EXPECT_EQ(pixel(115.0f, 115.0f), kRed);

    // Now the inner node passes what lies outside its square, but the outer mask still applies:
    // what remains is the outer square without the overlap. (50, 50) passes the inner mask and is
    // stopped by the outer.
    inner->setInverted(true);
    EXPECT_EQ(pixel(175.0f, 175.0f), kBlue) << "in both";
    EXPECT_EQ(pixel(140.0f, 180.0f), kWhite) << "in the outer only";
    EXPECT_EQ(pixel(225.0f, 225.0f), kBlue) << "in the inner only";
    EXPECT_EQ(pixel(50.0f, 50.0f), kBlue) << "in neither";

    // With both inverted, content shows only where neither square lies. (225, 225) passes the
    // outer mask now, yet the inner square still blocks it.
    outer->setInverted(true);
    EXPECT_EQ(pixel(50.0f, 50.0f), kWhite) << "in neither";
    EXPECT_EQ(pixel(140.0f, 180.0f), kBlue) << "in the outer only";
    EXPECT_EQ(pixel(225.0f, 225.0f), kBlue) << "in the inner only";
}

TEST_F(ClippingNodeDrawingTest, OpacityAndVisibilityActAsOnAnyChild) {
    struct Case {
        const char* name;
        // Applied once the node, its stencil and its content are in the scene. The second argument
        // is the white layer, the content and not the stencil.
        std::function<void(ClippingNode&, engine::Node& content)> change;
        Rgba inside, outside;
    };
    // White at opacity 128 over blue: red and green become 255 × 128 / 255 = 128, and blue stays
    // 255 because both layers have it full.
    const Rgba halfWhite{128, 128, 255, 255};
    const Case cases[] = {
        {"as built", [](ClippingNode&, engine::Node&) {}, kWhite, kBlue},
        {"clipping node hidden", [](ClippingNode& c, engine::Node&) { c.setVisible(false); }, kBlue, kBlue},
        {"stencil hidden", [](ClippingNode& c, engine::Node&) { c.getStencil()->setVisible(false); }, kBlue, kBlue},
        {"stencil hidden, inverted",
         [](ClippingNode& c, engine::Node&) {
             // A hidden stencil draws nothing, so the mask is empty: it blocks everything as built
             // and passes everything when inverted.
             c.getStencil()->setVisible(false);
             c.setInverted(true);
         },
         kWhite, kWhite},
        {"no stencil", [](ClippingNode& c, engine::Node&) { c.setStencil(nullptr); }, kBlue, kBlue},
        {"no stencil, inverted",
         [](ClippingNode& c, engine::Node&) {
             // Having no stencil counts as an empty mask too, not as the absence of clipping, so
             // the results equal those of the hidden stencil.
             c.setStencil(nullptr);
             c.setInverted(true);
         },
         kWhite, kWhite},
        {"transparent stencil", [](ClippingNode& c, engine::Node&) { c.getStencil()->setOpacity(0); }, kBlue, kBlue},
        {"half-opaque content", [](ClippingNode&, engine::Node& n) { n.setOpacity(128); }, halfWhite, kBlue},
        {"half opacity without cascading", [](ClippingNode& c, engine::Node&) { c.setOpacity(128); }, kWhite, kBlue},
        {"cascading half opacity, threshold 0.4",
         [](ClippingNode& c, engine::Node&) {
             // Cascading must be switched on for the node's opacity to reach its stencil and
             // content. The stencil's alpha drops to 128 / 255 = 0.502, still above 0.4, so the
             // content shows, itself at half opacity.
             c.setCascadeOpacityEnabled(true);
             c.setOpacity(128);
             c.setAlphaThreshold(0.4f);
         },
         halfWhite, kBlue},
        {"cascading half opacity, threshold 0.6",
         [](ClippingNode& c, engine::Node&) {
             // The same 0.502 now lies below the threshold, so lowering the node's opacity closes
             // the mask altogether instead of fading the content.
             c.setCascadeOpacityEnabled(true);
             c.setOpacity(128);
             c.setAlphaThreshold(0.6f);
         },
         kBlue, kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeChildByTag(1);
        ClippingNode* clip = ClippingNode::create(square(100.0f, 100.0f));
        engine::Node* white = whiteContent();
        clip->addChild(white);
        scene->addChild(clip, 0, 1);
        c.change(*clip, *white);
        EXPECT_EQ(pixel(150.0f, 150.0f), c.inside);
        EXPECT_EQ(pixel(50.0f, 50.0f), c.outside);
    }
}

}  // namespace
