// The software renderer: where nodes land in the frame, how pictures are sampled (flips,
// rotation, sheets' rotated frames), colour and opacity, and the letterbox bars.
#include <gtest/gtest.h>

#include <functional>

#include "desktop/core/render/SceneRenderer.h"
#include "engine/base/FileUtils.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "support/TempDir.h"

namespace {
using desktop::Image;
using desktop::Rgba;

// Renders small scenes in software and checks single pixels of the frame. The fixture points the
// content root at a temporary directory holding a generated four-colour picture, installs a view
// and hands each test an empty scene; the test adds nodes and calls draw(). Design points count y
// up from the bottom and frame pixels count it down from the top, so at 640 × 1136 a point at
// height y lies at row 1136 - y. A flip, turn or shift shows up as the wrong colour at a sampled
// corner.
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

// A picture of four single-colour quadrants: red top left, green top right, blue bottom left,
// white bottom right.
Image quadrants(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Integer halves: in a width of 4, columns 0 and 1 are left, 2 and 3 right. An odd
            // size gives the extra column or row to the right or bottom.
            const bool right = x >= w / 2, bottom = y >= h / 2;
            img.set(x, y, bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed));
        }
    return img;
}

// The picture turned 90 degrees clockwise, as a sheet stores a rotated frame.
Image turnedClockwise(const Image& frame) {
    Image out(frame.height(), frame.width());
    // Row r becomes column height - 1 - r, and column c becomes row c. In an 8 × 4 frame the red
    // corner (0, 0) moves to (3, 0), the top right, and the blue corner (0, 3) moves to (0, 0).
    for (int r = 0; r < frame.height(); ++r)
        for (int c = 0; c < frame.width(); ++c) out.set(frame.height() - 1 - r, c, frame.at(c, r));
    return out;
}

class SceneRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::setContentRoot(content.path());
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
        // picture.
        ASSERT_TRUE(quadrants(4, 4).savePng(content.file("quad.png")));
        useFrame(640, 1136, engine::ResolutionPolicy::FIXED_WIDTH);
        scene = engine::Scene::create();
    }
    // The design size stays 640 × 1136 whatever the frame. With a frame of that same size one
    // design point is one pixel, which the pixel positions in most tests rely on.
    void useFrame(float w, float h, engine::ResolutionPolicy policy) {
        engine::GLView* view = engine::GLView::createWithRect("test", engine::Rect(0, 0, w, h));
        view->setDesignResolutionSize(640.0f, 1136.0f, policy);
        engine::Director::getInstance()->setOpenGLView(view);
    }
    // A 40 × 40 sprite of the quadrant picture centred on (100, 100) in design points, which is
    // pixels 80..120 across and 1016..1056 down in the 640 × 1136 frame.
    engine::Sprite* quadSprite() {
        engine::Sprite* sprite = engine::Sprite::create("quad.png");
        // Each quadrant becomes 20 × 20 pixels, so samples at 90 and 110 across, 1026 and 1046
        // down hit the quadrants' middles, clear of blended edges.
        sprite->setScale(10.0f);
        sprite->setPosition(100.0f, 100.0f);
        scene->addChild(sprite);
        return sprite;
    }
    // Renders afresh on each call, so a changed node shows at the next draw(). It returns a
    // reference; tests that draw again keep copied pixels rather than the frame.
    const Image& draw() { return renderer.render(scene); }

    testsupport::TempDir content;
    // Declared after content and so destroyed before it: the renderer is gone by the time the
    // directory is removed.
    desktop::SceneRenderer renderer;
    engine::Scene* scene = nullptr;
};

// One change to the standard sprite and the colours then expected at its corners as seen in the
// frame, not as stored in the picture.
struct QuadrantCase {
    const char* name;
    std::function<void(engine::Sprite&)> change;
    Rgba topLeft, topRight, bottomLeft, bottomRight;
};

TEST_F(SceneRendererTest, SpritesLandWithTheirTransformAndFlips) {
    // For the clockwise turn, the picture's bottom left moves to the top left, so blue takes red's
    // place and red goes to the top right.
    const QuadrantCase cases[] = {
        {"plain", [](engine::Sprite&) {}, kRed, kGreen, kBlue, kWhite},
        {"flipped x", [](engine::Sprite& s) { s.setFlippedX(true); }, kGreen, kRed, kWhite, kBlue},
        {"flipped y", [](engine::Sprite& s) { s.setFlippedY(true); }, kBlue, kWhite, kRed, kGreen},
        {"rotated 90 clockwise", [](engine::Sprite& s) { s.setRotation(90.0f); }, kBlue, kRed, kWhite, kGreen},
        {"anchored at its bottom left",
         [](engine::Sprite& s) {
             // The 40-point sprite centred on 100 has its lower left corner at 80, so this anchor
             // and position together cover the same pixels as the plain case.
             s.setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
             s.setPosition(80.0f, 80.0f);
         },
         kRed, kGreen, kBlue, kWhite},
    };
    for (const QuadrantCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one scene; a sprite left from the case before would still be drawn.
        scene->removeAllChildren();
        engine::Sprite* sprite = quadSprite();
        c.change(*sprite);
        const Image& frame = draw();
        ASSERT_EQ(frame.width(), 640);
        ASSERT_EQ(frame.height(), 1136);
        EXPECT_EQ(frame.at(90, 1026), c.topLeft);
        EXPECT_EQ(frame.at(110, 1026), c.topRight);
        EXPECT_EQ(frame.at(90, 1046), c.bottomLeft);
        EXPECT_EQ(frame.at(110, 1046), c.bottomRight);
        EXPECT_EQ(frame.at(70, 1036), kBlack) << "nothing drawn beside the sprite";
        EXPECT_EQ(frame.at(125, 1036), kBlack);
    }
}

TEST_F(SceneRendererTest, RotatedSheetFramesShowUpright) {
    // An 8 × 4 frame stored turned clockwise (4 wide, 8 tall) in the sheet's picture.
    ASSERT_TRUE(turnedClockwise(quadrants(8, 4)).savePng(content.file("sheet.png")));
    // The frame entry gives the upright size, 8 × 4, while the pixels in the sheet take up 4 × 8.
    // The rotated flag tells the two apart.
    content.write("sheet.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>turned.png</key><dict>
      <key>frame</key><string>{{0,0},{8,4}}</string>
      <key>rotated</key><true/>
    </dict>
  </dict>
  <key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)");
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist");
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("turned.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setScale(10.0f);  // 80 × 40 points around (100, 100): pixels 60..140 across, 1016..1056 down
    sprite->setPosition(100.0f, 100.0f);
    scene->addChild(sprite);
    const Image& frame = draw();
    // Drawn as stored, without being turned back, the top left would be blue.
    EXPECT_EQ(frame.at(80, 1026), kRed);
    EXPECT_EQ(frame.at(120, 1026), kGreen);
    EXPECT_EQ(frame.at(80, 1046), kBlue);
    EXPECT_EQ(frame.at(120, 1046), kWhite);
}

TEST_F(SceneRendererTest, ColourAndDisplayedOpacityTintThePicture) {
    engine::Sprite* sprite = quadSprite();
    sprite->setColor(engine::Color3B(255, 0, 0));
    // The tint multiplies channel by channel: white keeps its full red, while green has no red to
    // keep and turns black.
    EXPECT_EQ(draw().at(110, 1046), kRed) << "white tinted red";
    EXPECT_EQ(draw().at(110, 1026), kBlack) << "green tinted red is black";

    sprite->setColor(engine::Color3B::WHITE);
    sprite->setOpacity(128);
    const Rgba half = draw().at(110, 1046);
    // White at opacity 128 over black gives 255 × 128 / 255 = 128, with 1 allowed for rounding.
    EXPECT_NEAR(half.r, 128, 1);
    EXPECT_EQ(half.a, 255) << "the frame stays opaque";

    // A cascading parent passes its opacity on; a plain one does not.
    sprite->setOpacity(255);
    sprite->removeFromParentAndCleanup(false);
    engine::Node* parent = engine::Node::create();
    scene->addChild(parent);
    parent->addChild(sprite);
    // Zero opacity makes the two cases opposites: the sprite shows in full while the parent does
    // not cascade and vanishes once it does.
    parent->setOpacity(0);
    EXPECT_EQ(draw().at(110, 1046), kWhite);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(draw().at(110, 1046), kBlack);
}

TEST_F(SceneRendererTest, ColourLayersBlendAndHiddenSubtreesDrawNothing) {
    engine::LayerColor* back = engine::LayerColor::create(engine::Color4B(0, 0, 255, 255));
    scene->addChild(back);
    engine::LayerColor* veil = engine::LayerColor::create(engine::Color4B(255, 255, 255, 64), 100.0f, 100.0f);
    veil->setPosition(0.0f, 0.0f);
    scene->addChild(veil);
    const Rgba veiled = draw().at(50, 1086);
    // White at alpha 64 over blue: red rises from 0 to 64, while blue stays full because both
    // colours have it at 255.
    EXPECT_NEAR(veiled.r, 64, 1);
    EXPECT_NEAR(veiled.b, 255, 1);
    // The veil covers points 0 to 100, rows 1036 to 1135, so column 150 shows the bare background.
    EXPECT_EQ(draw().at(150, 1086), kBlue);

    back->setVisible(false);
    EXPECT_EQ(draw().at(150, 1086), kBlack);
}

TEST_F(SceneRendererTest, ShowAllLetterboxesTheDesignAreaWithBlackBars) {
    // The smaller of 768 / 640 = 1.2 and 1024 / 1136 = 0.901 is the scale. The area is then 577
    // pixels wide with bars of about 95 on each side, so the samples at 90 and 100, and at 670 and
    // 680, straddle its edges.
    useFrame(768.0f, 1024.0f, engine::ResolutionPolicy::SHOW_ALL);
    // The window is 640 × 1136 design points, shown 577 pixels wide in the middle of the frame.
    scene->addChild(engine::LayerColor::create(engine::Color4B(255, 255, 255, 255)));
    // Reaches from -500 to 1500 points both ways, enough to cover the whole frame, bars included,
    // if nothing held it back.
    engine::LayerColor* spill = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 2000.0f, 2000.0f);
    spill->setPosition(-500.0f, -500.0f);
    spill->setOpacity(255);
    scene->addChild(spill, -1);  // behind: anything outside the design area would show red in the bars
    const Image& frame = draw();
    ASSERT_EQ(frame.width(), 768);
    ASSERT_EQ(frame.height(), 1024);
    EXPECT_EQ(frame.at(10, 512), kBlack);
    EXPECT_EQ(frame.at(90, 512), kBlack);
    EXPECT_EQ(frame.at(100, 512), kWhite);
    // The height sets the scale, so the design area fills the first and last rows and there are no
    // bars above or below.
    EXPECT_EQ(frame.at(384, 0), kWhite);
    EXPECT_EQ(frame.at(384, 1023), kWhite);
    EXPECT_EQ(frame.at(670, 512), kWhite);
    EXPECT_EQ(frame.at(680, 512), kBlack);
    EXPECT_EQ(frame.at(767, 512), kBlack);
}

TEST_F(SceneRendererTest, PicturesThatCannotBeDecodedDrawAsPlaceholders) {
    // This texture has a name and a size but no picture file behind it. The test only asks for
    // something visible and opaque, not for a certain colour.
    engine::Texture2D* made = engine::Texture2D::createWithSize("generated", 40, 40);
    engine::Sprite* sprite = engine::Sprite::createWithTexture(made);
    sprite->setPosition(100.0f, 100.0f);
    scene->addChild(sprite);
    const Rgba inside = draw().at(100, 1036);
    EXPECT_NE(inside, kBlack);
    EXPECT_EQ(inside.a, 255);
}

TEST_F(SceneRendererTest, NineSliceKeepsCornersAndStretchesTheCentre) {
    // 6 × 6: a red ring two pixels wide around a green centre.
    Image ring(6, 6, kRed);
    for (int y = 2; y < 4; ++y)
        for (int x = 2; x < 4; ++x) ring.set(x, y, kGreen);
    ASSERT_TRUE(ring.savePng(content.file("ring.png")));
    // The centre rectangle starts at 2 and is 2 wide, which leaves 6 - 2 - 2 = 2 pixels of border
    // on the far side too.
    engine::ui::Scale9Sprite* nine = engine::ui::Scale9Sprite::create("ring.png", engine::Rect(2, 2, 2, 2));
    ASSERT_NE(nine, nullptr);
    nine->setPreferredSize(engine::Size(60.0f, 30.0f));
    nine->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    nine->setPosition(100.0f, 100.0f);  // pixels 100..160 across, 1006..1036 down
    scene->addChild(nine);
    const Image& frame = draw();
    EXPECT_EQ(frame.at(101, 1034), kRed) << "bottom-left corner";
    EXPECT_EQ(frame.at(158, 1007), kRed) << "top-right corner";
    EXPECT_EQ(frame.at(101, 1020), kRed) << "left edge, two pixels wide";
    // Stretched evenly, the left border would be 20 pixels wide (60 × 2 / 6) and this pixel red;
    // green at 103 shows the border kept its width.
    EXPECT_EQ(frame.at(103, 1020), kGreen);
    EXPECT_EQ(frame.at(130, 1007), kRed) << "top edge";
    EXPECT_EQ(frame.at(130, 1009), kGreen);
    EXPECT_EQ(frame.at(157, 1020), kGreen);
    EXPECT_EQ(frame.at(158, 1020), kRed);
    EXPECT_EQ(frame.at(161, 1020), kBlack);
}

TEST_F(SceneRendererTest, ScrollViewsClipWhatTheyHold) {
    engine::ui::ScrollView* view = engine::ui::ScrollView::create();
    view->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    view->setContentSize(engine::Size(100.0f, 100.0f));
    view->setPosition(100.0f, 100.0f);
    view->addChild(engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), 300.0f, 300.0f));
    scene->addChild(view);
    // The view covers points 100 to 200 both ways, rows 936 to 1035, while the layer inside is 300
    // points wide and high and reaches well past it.
    EXPECT_EQ(draw().at(150, 986), kWhite);
    EXPECT_EQ(draw().at(250, 986), kBlack) << "right of the view";
    EXPECT_EQ(draw().at(150, 886), kBlack) << "above the view";
    view->setClippingEnabled(false);
    // The same pixel was black above, so it was the clipping that hid the layer there, not the
    // layer's size.
    EXPECT_EQ(draw().at(250, 986), kWhite);
}

TEST_F(SceneRendererTest, ParticlesDrawInTheirColourAndBlendAdditivelyWhenAsked) {
    engine::ParticleConfig config;
    config.totalParticles = 1;
    config.emissionRate = 100.0f;
    config.life = 100.0f;
    // Equal start and end values keep size and colour constant over the particle's life, so its
    // age does not affect the samples.
    config.startSize = config.endSize = 20.0f;
    config.startColor = config.endColor = engine::Color4F(255.0f, 0.0f, 0.0f, 255.0f);
    engine::ParticleSystem* smoke = engine::ParticleSystem::create(config);
    smoke->setPositionType(engine::ParticleSystem::PositionType::GROUPED);
    smoke->setPosition(300.0f, 300.0f);
    scene->addChild(smoke);
    // 100 a second for 0.1 seconds would make ten particles; totalParticles caps it at one.
    smoke->update(0.1f);
    ASSERT_EQ(smoke->getParticleCount(), 1U);
    const Rgba centre = draw().at(300, 836);
    EXPECT_GT(centre.r, 200);
    EXPECT_EQ(centre.b, 0);
    // The particle reaches 10 points from its centre, and this sample is 30 away.
    EXPECT_EQ(draw().at(330, 836), kBlack) << "a 20-point particle";

    scene->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 255, 255)), -1);
    smoke->setBlendAdditive(true);
    const Rgba added = draw().at(300, 836);
    EXPECT_GT(added.r, 200);
    // Red laid over the blue would have hidden it; adding keeps the background's 255 beside the
    // particle's red.
    EXPECT_EQ(added.b, 255) << "added onto the blue, not over it";
}

TEST_F(SceneRendererTest, ButtonsStretchTheirPictureToTheirSize) {
    engine::ui::Button* button = engine::ui::Button::create("quad.png");
    ASSERT_NE(button, nullptr);
    button->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // The size alone stretches the 4 × 4 picture here, with no scale set. The button fills the
    // same pixels as quadSprite, so the same four samples apply.
    button->setContentSize(engine::Size(40.0f, 40.0f));
    button->setPosition(100.0f, 100.0f);
    scene->addChild(button);
    const Image& frame = draw();
    EXPECT_EQ(frame.at(90, 1026), kRed);
    EXPECT_EQ(frame.at(110, 1026), kGreen);
    EXPECT_EQ(frame.at(90, 1046), kBlue);
    EXPECT_EQ(frame.at(110, 1046), kWhite);
}

TEST_F(SceneRendererTest, ProgressBarsShowTheirShareAndRadialOnesSweepClockwise) {
    engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create("quad.png"));
    ASSERT_NE(bar, nullptr);
    bar->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    bar->setScale(10.0f);
    bar->setPosition(100.0f, 100.0f);
    scene->addChild(bar);

    bar->setType(engine::ProgressTimer::Type::BAR);
    // Midpoint x 0 pins the bar to its left edge, and the change rate below lets only the width
    // follow the percentage. At 50 the bar shows columns 80 to 99 at full height.
    bar->setMidpoint(engine::Vec2(0.0f, 0.5f));
    bar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    bar->setPercentage(50.0f);  // fills from the left: the left half shows
    EXPECT_EQ(draw().at(90, 1026), kRed);
    EXPECT_EQ(draw().at(90, 1046), kBlue);
    EXPECT_EQ(draw().at(110, 1026), kBlack);
    bar->setPercentage(0.0f);
    EXPECT_EQ(draw().at(90, 1026), kBlack);

    bar->setType(engine::ProgressTimer::Type::RADIAL);
    // Moves the midpoint back from the left edge, where the bar needed it, to the centre, which
    // the sweep turns around.
    bar->setMidpoint(engine::Vec2(0.5f, 0.5f));
    bar->setPercentage(25.0f);  // twelve to three o'clock: the top-right quarter
    EXPECT_EQ(draw().at(110, 1026), kGreen);
    EXPECT_EQ(draw().at(90, 1026), kBlack);
    EXPECT_EQ(draw().at(110, 1046), kBlack);
    // Sweeps from twelve to nine o'clock, which leaves only the top-left quarter, red, undrawn.
    bar->setPercentage(75.0f);
    EXPECT_EQ(draw().at(110, 1046), kWhite);
    EXPECT_EQ(draw().at(90, 1046), kBlue);
    EXPECT_EQ(draw().at(90, 1026), kBlack);
}

}  // namespace
