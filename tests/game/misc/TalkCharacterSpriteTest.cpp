/*
 * Drives the talking-character sprite directly in a bare scene, through fades, mirroring, picture
 * loading and expression parts. The fixture empties the recorded posts once the scene is up, so a
 * count of fade ends starts from zero in each test. The fade tests put their sprites in the scene
 * before they move the clock, while the mirroring and expression tests work on nodes outside it.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <string>

#include "TextBox/TalkCharacterSprite.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/dialogs/DialogFixture.h"

namespace dialogtest {
namespace {

constexpr const char* kPicture = "ccbResources/form.png";

class TalkCharacterSpriteTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        startBareScene();
        clearPosts();
    }
    // Counts by notice name alone, so the ends of different sprites add up.
    long fadeEnds() const { return std::count(posts.begin(), posts.end(), TalkCharacterSprite::kFadeEndNotice); }
};

TEST_F(TalkCharacterSpriteTest, StartsTransparentAndItsChildrenFollowItsOpacity) {
    TalkCharacterSprite* sprite = TalkCharacterSprite::create();
    ASSERT_NE(sprite, nullptr);
    auto* part = engine::Sprite::create();
    sprite->addChild(part);
    scene->addChild(sprite);
    EXPECT_EQ(sprite->getOpacity(), 0);
    sprite->FadeTo(0.4f, 255);
    // Half a second outlasts the 0.4 second fade, so the end notice has been posted by now as
    // well.
    advance(0.5);
    EXPECT_EQ(sprite->getOpacity(), 255);
    EXPECT_EQ(part->getDisplayedOpacity(), 255);
    EXPECT_EQ(fadeEnds(), 1);
}

TEST_F(TalkCharacterSpriteTest, EveryFadeEndsWithItsOwnNotice) {
    TalkCharacterSprite* left = TalkCharacterSprite::create();
    TalkCharacterSprite* right = TalkCharacterSprite::create();
    scene->addChild(left);
    scene->addChild(right);
    left->FadeTo(0.4f, 255);
    // This sprite is already at 0, so its fade changes nothing, yet it must still run its 0.4
    // seconds and post a notice.
    right->FadeTo(0.4f, 0);
    advance(0.2);
    EXPECT_EQ(fadeEnds(), 0);
    advance(0.3);
    EXPECT_EQ(fadeEnds(), 2);
    EXPECT_EQ(left->getOpacity(), 255);
    EXPECT_EQ(right->getOpacity(), 0);
}

TEST_F(TalkCharacterSpriteTest, FlipMirrorsEveryDescendantSpriteWithAWidth) {
    TalkCharacterSprite* sprite = TalkCharacterSprite::create();
    sprite->setCharacterTexture(kPicture, engine::Vec2(0, 0));
    auto* wide = engine::Sprite::create(kPicture);
    auto* empty = engine::Sprite::create();  // width 0: not mirrored, its children are
    auto* deep = engine::Sprite::create(kPicture);
    ASSERT_TRUE(wide && empty && deep);
    sprite->addChild(wide);
    sprite->addChild(empty);
    // This one hangs below the sprite without a width, so it is reached only if the walk goes on
    // through nodes that are not mirrored themselves.
    empty->addChild(deep);
    sprite->setFlipX(true);
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_TRUE(wide->isFlippedX());
    EXPECT_FALSE(empty->isFlippedX());
    EXPECT_TRUE(deep->isFlippedX());
    sprite->setFlipX(false);
    EXPECT_FALSE(deep->isFlippedX());
}

TEST_F(TalkCharacterSpriteTest, ItsPictureLeavesTheTextureCacheWithIt) {
    auto* cache = engine::TextureCache::getInstance();
    TalkCharacterSprite* drawn = TalkCharacterSprite::create();
    drawn->setCharacterTexture(kPicture, engine::Vec2(0, -176));
    EXPECT_TRUE(drawn->hasCharacterTexture());
    EXPECT_EQ(drawn->getPositionY(), -176);
    EXPECT_GT(drawn->getContentSize().width, 0);
    TalkCharacterSprite* blank = TalkCharacterSprite::create();
    scene->addChild(drawn);
    scene->addChild(blank);
    const std::size_t held = cache->textureCount();

    // The blank sprite goes first, while the other still uses the picture, so a picture dropped
    // too early would show here.
    blank->removeFromParent();  // no picture: nothing removed
    EXPECT_EQ(cache->textureCount(), held);
    EXPECT_NE(cache->getTextureForKey(kPicture), nullptr);
    drawn->removeFromParent();
    EXPECT_EQ(cache->getTextureForKey(kPicture), nullptr);
}

TEST_F(TalkCharacterSpriteTest, AMissingPictureLeavesTheCharacterEmpty) {
    TalkCharacterSprite* sprite = TalkCharacterSprite::create();
    sprite->setCharacterTexture("ccbResources/no_such_picture.png", engine::Vec2(5, 5));
    EXPECT_FALSE(sprite->hasCharacterTexture());
    EXPECT_TRUE(engine::Log::capturedContains("no picture ccbResources/no_such_picture.png"));
}

TEST_F(TalkCharacterSpriteTest, ExpressionPartsShowOnlyTheListedTags) {
    TalkCharacterSprite* sprite = TalkCharacterSprite::create();
    auto* parts = engine::Node::create();
    for (int tag = 1; tag <= 4; ++tag) {
        auto* part = engine::Node::create();
        part->setTag(tag);
        parts->addChild(part);
    }
    // Gives one digit per part in child order. The tags were handed out as 1 to 4 in that same
    // order, so the nth digit stands for tag n.
    auto visible = [&] {
        std::string shown;
        for (engine::Node* part : parts->getChildren()) shown += part->isVisible() ? '1' : '0';
        return shown;
    };
    // The list mixes a number and a string, and both must be read as tags: 2 and "4" give 0101.
    sprite->setExpressionParts(engine::ValueVector{engine::Value(2), engine::Value("4")}, parts);
    EXPECT_EQ(visible(), "0101");
    // A single tag is accepted in place of a list. Parts 2 and 4 must be hidden again, not merely
    // part 3 added.
    sprite->setExpressionParts(3, parts);
    EXPECT_EQ(visible(), "0010");
}

}  // namespace
}  // namespace dialogtest
