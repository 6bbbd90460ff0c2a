/*
 * Exercises the shared sprite frame cache: adding a sheet by its plist path makes its frames
 * findable by name, all cut from one picture that the texture cache can also hold. Frames are
 * reference counted, so the tests separate what the cache forgets from what sprites, animations
 * and RefPtrs still keep alive. Each test adds the sheets it needs before looking up names, and
 * failed lookups or loads are checked through the captured log as well as through null results.
 */
#include <gmock/gmock.h>

#include "engine/EngineTestFixture.h"
#include "engine/actions/Animate.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine::testing {
namespace {

class SpriteFrameCacheTest : public EngineTest {
protected:
    SpriteFrameCache* cache() { return SpriteFrameCache::getInstance(); }
};

TEST_F(SpriteFrameCacheTest, ASheetGivesNamedRectanglesOfItsPicture) {
    cache()->addSpriteFramesWithFile("sheets/items.plist");
    SpriteFrame* a = cache()->getSpriteFrameByName("items/a.png");
    SpriteFrame* b = cache()->getSpriteFrameByName("items/b.png");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getRect(), Rect(0, 0, 32, 32));
    EXPECT_EQ(b->getRect(), Rect(32, 0, 30, 28));
    // Frame b is trimmed: 30 by 28 cut out of 32 by 32 leaves 2 and 4 units over, and the offset
    // is half of each, 1 across and 2 down.
    EXPECT_EQ(b->getOffset(), Vec2(1, -2));
    EXPECT_EQ(b->getOriginalSize(), Size(32, 32));
    EXPECT_EQ(a->getTexture(), b->getTexture());
    EXPECT_EQ(a->getTexture()->getPath(), "sheets/items.png");
    // An entry without a rectangle is left out and named in the log, while the other frames of the
    // same sheet still load.
    EXPECT_EQ(cache()->findSpriteFrame("items/no_rect.png"), nullptr);
    EXPECT_TRUE(Log::capturedContains("no_rect.png"));
}

TEST_F(SpriteFrameCacheTest, AddingAgainIsALookupAndRemovingThenAddingLoadsAgain) {
    cache()->addSpriteFramesWithFile("sheets/items.plist");
    SpriteFrame* first = cache()->findSpriteFrame("items/a.png");
    cache()->addSpriteFramesWithFile("sheets/items.plist");
    // The same pointer must come back: a second add that rebuilt the frames would leave earlier
    // holders with a different object from the one the cache gives out.
    EXPECT_EQ(cache()->findSpriteFrame("items/a.png"), first);
    EXPECT_TRUE(cache()->isSpriteFramesWithFileLoaded("sheets/items.plist"));

    cache()->removeSpriteFramesFromFile("sheets/items.plist");
    EXPECT_EQ(cache()->findSpriteFrame("items/a.png"), nullptr);
    EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded("sheets/items.plist"));
    cache()->addSpriteFramesWithFile("sheets/items.plist");
    // Only compared with null, since first may have been freed by the removal and a new frame
    // could even land at its old address.
    EXPECT_NE(cache()->findSpriteFrame("items/a.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, MissingFramesAndSheetsAreLoggedAndHarmless) {
    EXPECT_EQ(cache()->getSpriteFrameByName("nothing.png"), nullptr);
    EXPECT_TRUE(Log::capturedContains("no sprite frame \"nothing.png\""));
    cache()->removeSpriteFramesFromFile("sheets/never_added.plist");
    cache()->addSpriteFramesWithFile("sheets/absent.plist");
    cache()->addSpriteFramesWithFile("sheets/broken.plist");
    cache()->addSpriteFramesWithFile("sheets/no_picture.plist");
    // The count covers all three failed sheets together, so a sheet that fails, even one whose
    // plist can be read but whose picture is absent, must leave no frames behind.
    EXPECT_EQ(cache()->frameCount(), 0u);
    EXPECT_TRUE(Log::capturedContains("sheets/absent.plist"));
    EXPECT_TRUE(Log::capturedContains("sheets/broken.plist"));
    EXPECT_TRUE(Log::capturedContains("sheets/missing.png"));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nothing.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, PlainRectangleKeysAndTheDefaultPicture) {
    cache()->addSpriteFramesWithFile("sheets/numeric.plist");
    SpriteFrame* one = cache()->findSpriteFrame("digit1.png");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->getRect(), Rect(10, 0, 10, 10));
    // The expected picture is the sheet's own path with the extension changed,
    // sheets/numeric.plist giving sheets/numeric.png.
    EXPECT_EQ(one->getTexture()->getPath(), "sheets/numeric.png");
}

TEST_F(SpriteFrameCacheTest, RemovingASheetNeverBreaksSpritesOrAnimations) {
    Scene* scene = runScene();
    cache()->addSpriteFramesWithFile("sheets/items.plist");
    Sprite* shown = Sprite::createWithSpriteFrameName("items/b.png");
    ASSERT_NE(shown, nullptr);
    scene->addChild(shown);
    Sprite* walker = Sprite::createWithSpriteFrameName("items/a.png");
    scene->addChild(walker);
    walker->runAction(Animate::create(Animation::createWithSpriteFrames(
        {cache()->findSpriteFrame("items/a.png"), cache()->findSpriteFrame("items/b.png")}, 0.3f, 5)));

    // Both caches let go of everything here, so from now on the frames and their texture live only
    // through the references held by the sprites and the running animation.
    cache()->removeSpriteFramesFromFile("sheets/items.plist");
    TextureCache::getInstance()->removeAllTextures();
    // Stepping matters: the animation has to go on changing frames after the removal, not merely
    // survive it.
    step(60);
    // The sprite's size is the untrimmed 32 by 32, while the rectangle it draws is the trimmed 30
    // by 28.
    EXPECT_EQ(shown->getContentSize(), Size(32, 32));
    EXPECT_EQ(shown->getTextureRect(), Rect(32, 0, 30, 28));
    EXPECT_EQ(shown->getTexture()->getPixelsWide(), 64);
    EXPECT_NE(walker->getSpriteFrame(), nullptr);
    EXPECT_EQ(walker->getTexture()->getPath(), "sheets/items.png");
}

TEST_F(SpriteFrameCacheTest, SettingAFrameByNameAndKeepingTheOldOneWhenMissing) {
    cache()->addSpriteFramesWithFile("sheets/items.plist");
    Sprite* sprite = Sprite::createWithSpriteFrameName("items/a.png");
    sprite->setSpriteFrame("items/b.png");
    EXPECT_EQ(sprite->getSpriteFrame(), cache()->findSpriteFrame("items/b.png"));
    EXPECT_TRUE(sprite->isFrameDisplayed(cache()->findSpriteFrame("items/b.png")));
    sprite->setSpriteFrame("items/none.png");
    // An unknown name must leave the sprite on b, the frame it had before, rather than blank it.
    EXPECT_EQ(sprite->getSpriteFrame(), cache()->findSpriteFrame("items/b.png"));
    sprite->setFlippedX(true);
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_FALSE(sprite->isFlippedY());
}

TEST_F(SpriteFrameCacheTest, UnusedFramesGoAndTheirSheetMayLoadAgain) {
    cache()->addSpriteFramesWithFile("sheets/numeric.plist");
    RefPtr<SpriteFrame> held(cache()->findSpriteFrame("digit0.png"));
    // Freshly made frames are still referenced by the pool, which would make them all look used;
    // draining leaves the cache's reference and the one in held.
    AutoreleasePool::drain();
    cache()->removeUnusedSpriteFrames();
    EXPECT_EQ(cache()->frameCount(), 1u);
    held.reset();
    cache()->removeUnusedSpriteFrames();
    // Once the last frame of a sheet has gone the sheet no longer counts as loaded, otherwise a
    // later add would be taken for a repeat and bring nothing back.
    EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded("sheets/numeric.plist"));
}

}  // namespace
}  // namespace engine::testing
