// The main character's silhouette variant of the level-up picture on the sample content: the nodes
// it adds and how the software renderer draws them.
#include <gtest/gtest.h>

#include <string>

#include "Common/DataManager.h"
#include "MainCharacter.h"
#include "desktop/core/record/Snapshots.h"
#include "desktop/core/render/SceneRenderer.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"

namespace {
using desktop::Image;
using desktop::Rgba;
using engine::ClippingNode;

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

// Puts one MainCharacter in a running scene whose frame and design area are both 640 × 1136, so
// one point is one pixel. Scene y counts from the bottom and image rows from the top, which is why
// the pixel checks read row 1136 - y.
class SilhouetteTest : public ::testing::Test {
protected:
    // The data folder and the content root are set before the character is created, since it takes
    // its form from the store and its picture from the content. Log capture also starts here,
    // ahead of the message that the last test looks for.
    void SetUp() override {
        engine::Settings::set("RG_DATA_DIR", data.path());
        engine::FileUtils::setContentRoot(RG_TEST_CONTENT);
        engine::GLView* view = engine::GLView::createWithRect("test", engine::Rect(0, 0, 640, 1136));
        view->setDesignResolutionSize(640.0f, 1136.0f, engine::ResolutionPolicy::FIXED_WIDTH);
        engine::Director::getInstance()->setOpenGLView(view);
        engine::Log::startCapture();

        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::Director::getInstance()->stepFrames(1, 1.0f / 60.0f);
        character = MainCharacter::create();  // form "1" at level 1, as stored
        character->setPosition(320.0f, 568.0f);
        scene->addChild(character, 0, 0);
    }
    // Settings, the Director and the DataManager are shared by the whole process, so the reset
    // runs after each test. It comes before the fixture's members are destroyed, while the data
    // folder still exists.
    void TearDown() override { testsupport::resetProcess(); }
    // Changes only the stored form; the character made in SetUp goes on showing form 1. Call it
    // before levelUpAnimtion, which then has an old form to leave and a new one to reach.
    static void storeForm(int level, const std::string& key) {
        common::DataManager::getInstance()->setMainCharacterLevel(level);
        common::DataManager::getInstance()->setMainCharacterKey(engine::Value(key));
    }
    // Compares frame pointers, so the sprite must hold the very frame the cache returns for that
    // name. The null check in the middle matters: without it, a sprite with no frame would match a
    // name the cache does not know.
    static bool shows(engine::Node* node, const std::string& frameName) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite && sprite->getSpriteFrame() &&
               sprite->getSpriteFrame() == engine::SpriteFrameCache::getInstance()->findSpriteFrame(frameName);
    }

    testsupport::TempDir data;
    desktop::SceneRenderer renderer;
    engine::Scene* scene = nullptr;
    MainCharacter* character = nullptr;
};

TEST_F(SilhouetteTest, BuildsTheOldFormAndTwoClippingNodesOnTheCharacter) {
    storeForm(2, "2");
    character->levelUpAnimtion();

    const auto& children = character->getChildren();
    ASSERT_EQ(children.size(), 4U) << "the bubbles' holder and three more";
    EXPECT_EQ(children[0], character->getTalkTextNode());
    engine::Node* oldForm = children[1];
    EXPECT_TRUE(shows(oldForm, "lv1_00.png"));

    auto* silhouette = dynamic_cast<ClippingNode*>(children[2]);
    ASSERT_NE(silhouette, nullptr);
    // The stencil is the same node as child 1, not a copy of it.
    EXPECT_EQ(silhouette->getStencil(), oldForm);
    EXPECT_FALSE(silhouette->isInverted());
    EXPECT_FLOAT_EQ(silhouette->getAlphaThreshold(), 0.01f);
    EXPECT_EQ(silhouette->getPosition(), engine::Vec2(320.0f, 568.0f)) << "the window centre";
    ASSERT_EQ(silhouette->getChildrenCount(), 1U);
    auto* fill = dynamic_cast<engine::LayerColor*>(silhouette->getChildren()[0]);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(fill->getOpacity(), 255);
    const engine::Size newSize =
        engine::SpriteFrameCache::getInstance()->findSpriteFrame("lv2_00.png")->getOriginalSize();
    // The rectangle starts at minus half the size: a 140 × 160 frame would give (-70, -80, 140,
    // 160). The fill thus lies around the clipping node's own position.
    EXPECT_EQ(fill->getBoundingBox(),
              engine::Rect(-newSize.width / 2, -newSize.height / 2, newSize.width, newSize.height))
        << "the new form's size, centred on the origin";

    auto* outside = dynamic_cast<ClippingNode*>(children[3]);
    ASSERT_NE(outside, nullptr);
    EXPECT_TRUE(outside->isInverted());
    EXPECT_FLOAT_EQ(outside->getAlphaThreshold(), 0.01f);
    EXPECT_TRUE(shows(outside->getStencil(), "lv2_00.png"));
    ASSERT_EQ(outside->getChildrenCount(), 1U);
    EXPECT_TRUE(shows(outside->getChildren()[0], "lv2_00.png"));
    // Stencil and content show the same frame from separate nodes. As the node is inverted, the
    // content may appear only where the stencil is transparent, and there the content is
    // transparent too.
    EXPECT_NE(outside->getChildren()[0], outside->getStencil()) << "two sprites";

    EXPECT_TRUE(shows(character, "lv1_00.png")) << "the character itself keeps the old form";

    // The headless record lists them like any node.
    const nlohmann::json tree = desktop::nodeTree(*character);
    EXPECT_EQ(tree["children"][2]["class"], "engine::ClippingNode");
    EXPECT_EQ(tree["children"][3]["children"][0]["class"], "engine::Sprite");
}

TEST_F(SilhouetteTest, DrawsTheOldFormsShapeInWhiteAndNothingOfTheInvertedNode) {
    storeForm(2, "2");
    character->levelUpAnimtion();
    auto* outside = dynamic_cast<ClippingNode*>(character->getChildren()[3]);
    ASSERT_NE(outside, nullptr);
    const Image frame = renderer.render(scene);

    // The character's origin is its bottom-left corner, (250, 488) for its 140 × 160 picture, so
    // the silhouette node stands at (570, 1056): an ellipse of the old picture filled white.
    EXPECT_EQ(frame.at(570, 1136 - 1056), kWhite) << "over the old picture's black name";
    // The character's corner is (320 - 70, 568 - 80) = (250, 488), and adding the child's (320,
    // 568) gives the centre (570, 1056). This point lies 56 below it, inside the half height of
    // 80.
    EXPECT_EQ(frame.at(570, 1136 - 1000), kWhite);
    // Offset (-67, -77) from the centre: with half axes 70 and 80 the squares add up to about
    // 1.84, beyond the ellipse's 1. The next point, offset (30, -26), gives about 0.29 and is
    // inside.
    EXPECT_EQ(frame.at(503, 1136 - 979), kBlack) << "a corner the ellipse leaves transparent";
    EXPECT_EQ(frame.at(600, 1136 - 1030), kWhite);

    // The inverted node shows its sprite only outside that very sprite: nowhere.
    outside->setVisible(false);
    // No frame is stepped between the two renders, so the hidden node is the only thing that can
    // make them differ.
    const Image without = renderer.render(scene);
    int differing = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) differing += frame.at(x, y) == without.at(x, y) ? 0 : 1;
    // Counting first gives one failure with the number of changed pixels instead of up to 727,040
    // separate ones.
    EXPECT_EQ(differing, 0);
}

TEST_F(SilhouetteTest, AFormWithoutPicturesAddsNothing) {
    storeForm(9, "missing");
    character->levelUpAnimtion();
    // The one child left is the bubbles' holder; a form whose frames cannot be found adds neither
    // the old picture nor a clipping node, and the log names both forms.
    EXPECT_EQ(character->getChildrenCount(), 1U);
    EXPECT_TRUE(engine::Log::capturedContains("MainCharacter::levelUpAnimtion: frames of form 1 or missing"));
}

}  // namespace
