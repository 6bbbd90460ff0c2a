// Talk characters and name plates: building from the layouts, dressing the parts, shades,
// fades, and the parts staying visible under the character's transparent, cascading self.
#include <gmock/gmock.h>

#include "Common/Character.h"
#include "Common/CharacterName.h"
#include "Common/LayoutCharacter.h"
#include "engine/render/NodeVisitor.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "game/conversation/ConversationFixture.h"

namespace conversationtest {
namespace {

using common::Character;

class TalkCharacterTest : public ConversationFixture {
protected:
    void SetUp() override {
        ConversationFixture::SetUp();
        startScene();
    }
    // Returns null for a type that create refuses, so callers check before using the pointer. A
    // created character joins the scene first and is then given the same type through
    // setCharacter.
    Character* make(int type) {
        Character* c = Character::create(static_cast<GameSetting::characterTypeTag>(type));
        if (c) {
            scene->addChild(c);
            c->setCharacter(static_cast<GameSetting::characterTypeTag>(type));
        }
        return c;
    }
    // The tests compare frames by pointer, so a name must lead to the very object the sprite
    // holds, not to an equal copy.
    static engine::SpriteFrame* frame(const char* name) {
        return engine::SpriteFrameCache::getInstance()->findSpriteFrame(name);
    }
};

TEST_F(TalkCharacterTest, EachTypeHoldsItsLayoutUnderTypePlus100) {
    for (int type = 1; type <= 5; ++type) {
        SCOPED_TRACE(type);
        Character* c = make(type);
        ASSERT_NE(c, nullptr);
        LayoutCharacter* layout = c->getLayoutCharacter();
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->getTag(), type + 100);
        EXPECT_TRUE(layout->isVisible());
        EXPECT_EQ(c->getContentSize(), layout->getContentSize());
        EXPECT_EQ(c->getAnchorPoint(), layout->getAnchorPoint());
        for (engine::Sprite* part : {layout->getBody(), layout->getMe(), layout->getMayu(), layout->getKuchi(),
                                     layout->getEtc01(), layout->getEtc02(), layout->getEtc03()})
            EXPECT_NE(part, nullptr);
    }
    EXPECT_EQ(Character::create(GameSetting::characterTypeTag(7)), nullptr);
    EXPECT_TRUE(logged("type 7 has no layout"));
}

// The character is transparent and cascades; its parts must still be drawn at their own opacity.
TEST_F(TalkCharacterTest, PartsAreDrawnAtTheirOwnOpacityUnderTheTransparentCharacter) {
    Character* c = make(1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getOpacity(), 0);
    EXPECT_TRUE(c->isCascadeOpacityEnabled());
    c->setAnime(0);
    engine::Sprite* me = c->getLayoutCharacter()->getMe();
    // 128 can be told apart from both 0 and 255. Were the character's opacity passed down, the
    // part would come out as 128 * 0 / 255 = 0.
    me->setOpacity(128);
    std::map<engine::Node*, uint8_t> drawn;
    engine::walkInDrawingOrder(scene, [&](const engine::DrawItem& item) { drawn[item.node] = item.opacity; });
    // operator[] on the map would add a missing node with opacity 0, so this first makes sure that
    // the body was drawn at all.
    ASSERT_TRUE(drawn.count(c->getLayoutCharacter()->getBody()));
    EXPECT_EQ(drawn[c->getLayoutCharacter()->getBody()], 255);
    EXPECT_EQ(drawn[me], 128);
    EXPECT_EQ(me->getDisplayedOpacity(), 128);
}

TEST_F(TalkCharacterTest, APartTakesItsFlagOnlyWithANameAndItsPictureOnlyWhenShown) {
    Character* c = make(1);
    ASSERT_NE(c, nullptr);
    LayoutCharacter* layout = c->getLayoutCharacter();
    engine::Sprite* me = layout->getMe();
    engine::SpriteFrame* normal = me->getSpriteFrame();
    ASSERT_EQ(normal, frame("hati_me_normal.png"));

    // The flag is false here on purpose: if it were applied despite the empty name, the part would
    // be hidden.
    c->setImageItemMe("", false);  // no name: nothing changes, not even the visibility
    EXPECT_TRUE(me->isVisible());
    c->setImageItemMe("hati_me_smile.png", false);  // hidden, picture kept
    EXPECT_FALSE(me->isVisible());
    EXPECT_EQ(me->getSpriteFrame(), normal);
    c->setImageItemMe("hati_me_smile.png", true);
    EXPECT_TRUE(me->isVisible());
    EXPECT_EQ(me->getSpriteFrame(), frame("hati_me_smile.png"));
    EXPECT_EQ(me->getTextureRect(), frame("hati_me_smile.png")->getRect());

    // The body is named by a file path and its texture is checked by that path, where the part
    // above goes by the name of a sprite frame.
    const std::string body = "ccbResources/TextBox/Characters/hati/lv3a.png";
    c->setImageItemBody(body, true);
    ASSERT_NE(layout->getBody()->getTexture(), nullptr);
    EXPECT_EQ(layout->getBody()->getTexture()->getPath(), body);
    EXPECT_EQ(layout->getBody()->getTextureRect(), engine::Rect(0, 0, 300, 400));

    c->setImageItemEtc01(true);
    c->setImageItemEtc02(true);
    // Set and then cleared, so the last call counts. Etc03 is left alone and shows that a part
    // nobody asked for stays hidden.
    c->setImageItemEtc02(false);
    EXPECT_TRUE(layout->getEtc01()->isVisible());
    EXPECT_FALSE(layout->getEtc02()->isVisible());
    EXPECT_FALSE(layout->getEtc03()->isVisible());
}

TEST_F(TalkCharacterTest, ListenersAreGreyAndSpeakersFullColour) {
    Character* c = make(2);
    ASSERT_NE(c, nullptr);
    // With 0 as argument the shade has to be there at once, as no frame runs before the check.
    // Opacity stays 255, so a listener is darker but not see-through.
    c->setAnimeWaitShade(0);
    for (engine::Node* part : c->getLayoutCharacter()->getChildren()) {
        EXPECT_EQ(part->getColor(), engine::Color3B(166, 166, 166));
        EXPECT_EQ(part->getOpacity(), 255);
    }
    // The same parts are used again, so setAnime has to take the grey off; white on fresh parts
    // would not show that.
    c->setAnime(0);
    for (engine::Node* part : c->getLayoutCharacter()->getChildren())
        EXPECT_EQ(part->getColor(), engine::Color3B(255, 255, 255));
}

TEST_F(TalkCharacterTest, AFadeStartsFromTheOppositeOpacityAndBeginsAfterAPause) {
    struct Case {
        float target;
        uint8_t start;
        uint8_t end;
    };
    for (const Case& fade : {Case{255.0f, 0, 255}, Case{0.0f, 255, 0}}) {
        SCOPED_TRACE(fade.target);
        Character* c = make(3);
        ASSERT_NE(c, nullptr);
        engine::Node* part = c->getLayoutCharacter()->getMayu();
        part->setOpacity(fade.end);  // already at the target: the fade still runs from the other end
        c->playAnimeFadeTo(0.5f, fade.target);
        // The call itself sets this, before any frame runs: for target 255 the part drops from 255
        // to 0 and then climbs back.
        EXPECT_EQ(part->getOpacity(), fade.start);
        advance(0.3);
        EXPECT_EQ(part->getOpacity(), fade.start);
        // At 0.3 s the part has not moved, at 0.55 s it is on its way and at 0.8 s it has arrived,
        // which fits a pause of 0.3 s followed by the 0.5 s passed in.
        advance(0.25);
        EXPECT_NE(part->getOpacity(), fade.start);
        EXPECT_NE(part->getOpacity(), fade.end);
        advance(0.25);
        EXPECT_EQ(part->getOpacity(), fade.end);
        c->removeFromParent();
    }
}

TEST_F(TalkCharacterTest, PlatesShowTheFrameOfTheirType) {
    // Types 1 to 3 take the picture numbered one lower and 4 takes 04; the others tried, 0, 5 and
    // 9, get 03.
    const std::pair<int, const char*> plates[] = {
        {0, "chara_name03.png"}, {1, "chara_name00.png"}, {2, "chara_name01.png"}, {3, "chara_name02.png"},
        {4, "chara_name04.png"}, {5, "chara_name03.png"}, {9, "chara_name03.png"}};
    for (const auto& [type, name] : plates) {
        SCOPED_TRACE(type);
        common::CharacterName* plate = common::CharacterName::create(type);
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->getSpriteFrame(), frame(name));
        // Two nulls would compare equal above, so a name missing from the cache is caught here.
        EXPECT_NE(plate->getSpriteFrame(), nullptr);
    }
}

}  // namespace
}  // namespace conversationtest
