/*
 * Covers loading pictures by path and sharing them through the texture cache. A texture's size is
 * read from the file's header, and a file that cannot be read gives null and a log line. Textures
 * are reference counted, so the cache, the autorelease pool and any sprite or RefPtr may each keep
 * one alive; the cache tests depend on who still holds a reference at each step.
 */
#include <gmock/gmock.h>

#include "engine/EngineTestFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine::testing {
namespace {

class TextureTest : public EngineTest {};

// When readable is false the width and height are not looked at; the test then expects a null
// texture and the file's name in the log.
struct HeaderCase {
    const char* file;
    bool readable;
    int width, height;
};

TEST_F(TextureTest, PixelSizeComesFromTheHeader) {
    const HeaderCase cases[] = {
        {"pictures/red_4x3.png", true, 4, 3},
        {"pictures/photo_5x7.jpg", true, 5, 7},  // progressive, after an Exif segment
        {"pictures/truncated.jpg", false, 0, 0},
        {"pictures/not_a_picture.png", false, 0, 0},
        {"pictures/missing.png", false, 0, 0},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.file);
        // Cleared for each case, so that a file name found below was logged by this load and not
        // by an earlier one.
        Log::clearCaptured();
        RefPtr<Texture2D> texture(Texture2D::createWithFile(c.file));
        // Compares presence with expectation in both directions: a broken picture that loads fails
        // the test just as a good one that does not.
        ASSERT_EQ(texture != nullptr, c.readable);
        if (texture) {
            EXPECT_EQ(texture->getPixelsWide(), c.width);
            EXPECT_EQ(texture->getPixelsHigh(), c.height);
            EXPECT_EQ(texture->getContentSize(), Size(static_cast<float>(c.width), static_cast<float>(c.height)));
        } else {
            EXPECT_TRUE(Log::capturedContains(c.file));
        }
    }
}

TEST_F(TextureTest, HeaderReaderRejectsShortAndOddData) {
    EXPECT_FALSE(readImageSize(""));
    EXPECT_FALSE(readImageSize(std::string("\x89PNG\r\n\x1a\n", 8)));
    EXPECT_FALSE(readImageSize(std::string("\xff\xd8\xff", 3)));
    // The length is passed explicitly because the data contains zero bytes; without it the string
    // would end at the first of them and the case would only repeat the short one above.
    std::string zeroSized("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\0\0\0\0\0", 24);
    EXPECT_FALSE(readImageSize(zeroSized));
}

TEST_F(TextureTest, PathsOutsideTheContentAreRefused) {
    // One path climbs with "..", the other is absolute. Neither may be opened, and the refusal is
    // logged.
    EXPECT_EQ(Texture2D::createWithFile("../engine/pictures/red_4x3.png"), nullptr);
    EXPECT_EQ(Texture2D::createWithFile("/etc/passwd"), nullptr);
    EXPECT_TRUE(Log::capturedContains("refused"));
}

TEST_F(TextureTest, TheCacheLoadsOnceAndRemovingNeverBreaksASprite) {
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* first = cache->addImage("pictures/red_4x3.png");
    ASSERT_NE(first, nullptr);
    // Pointer equality shows that the second call is answered from the cache; a second load would
    // make another object.
    EXPECT_EQ(cache->addImage("pictures/red_4x3.png"), first);
    EXPECT_EQ(cache->getTextureForKey("pictures/red_4x3.png"), first);

    Sprite* sprite = Sprite::create("pictures/red_4x3.png");
    ASSERT_NE(sprite, nullptr);
    // The sprite is never added to a parent, so this reference is what holds it for the checks
    // below.
    RefPtr<Sprite> keep(sprite);
    cache->removeTextureForKey("pictures/red_4x3.png");
    EXPECT_EQ(cache->getTextureForKey("pictures/red_4x3.png"), nullptr);
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 4);  // still alive through the sprite
    EXPECT_EQ(sprite->getContentSize(), Size(4, 3));
    EXPECT_NE(cache->addImage("pictures/red_4x3.png"), nullptr);  // loads again
}

TEST_F(TextureTest, UnusedTexturesAreDropped) {
    TextureCache* cache = TextureCache::getInstance();
    cache->addImage("pictures/red_4x3.png");
    Texture2D* held = cache->addImage("pictures/photo_5x7.jpg");
    RefPtr<Texture2D> keep(held);
    AutoreleasePool::drain();  // new textures are held by the pool until the frame ends
    cache->removeUnusedTextures();
    // The first picture had only the cache's reference left and was dropped; the second survives
    // through keep.
    EXPECT_EQ(cache->textureCount(), 1u);
    EXPECT_EQ(cache->getTextureForKey("pictures/photo_5x7.jpg"), held);
    // Removing by pointer works even while the texture is in use. The cache merely gives up its
    // reference, and keep ensures the pointer is still valid for the call.
    cache->removeTexture(held);
    EXPECT_EQ(cache->textureCount(), 0u);
}

TEST_F(TextureTest, SpritesFromPicturesAndMissingPictures) {
    EXPECT_EQ(Sprite::create("pictures/missing.png"), nullptr);
    EXPECT_TRUE(Log::capturedContains("missing.png"));
    Sprite* empty = Sprite::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getTexture(), nullptr);
    EXPECT_EQ(empty->getContentSize(), Size::ZERO);
    empty->setTexture(TextureCache::getInstance()->addImage("pictures/photo_5x7.jpg"));
    // The rectangle is set explicitly after the texture, and the content size is then checked
    // against it: 5 by 7.
    empty->setTextureRect(Rect(0, 0, 5, 7));
    EXPECT_EQ(empty->getContentSize(), Size(5, 7));
    empty->setTexture("pictures/missing.png");  // logs, keeps the picture
    EXPECT_EQ(empty->getTexture()->getPixelsHigh(), 7);
}

}  // namespace
}  // namespace engine::testing
