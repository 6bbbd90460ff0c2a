// The character actions of scripts: where each one puts the character, what it does to the
// parts, and the smoke entrance.
#include <gmock/gmock.h>

#include "Common/Character.h"
#include "Common/LayoutCharacter.h"
#include "Common/TypewriterCharacterAction.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/conversation/ConversationFixture.h"

namespace conversationtest {
namespace {

using Typewriter::TypewriterCharacterAction;

// Handed to every run() call here, and the off-stage targets scale with it: 2.0 * 640 = 1280 for
// the right edge cases, 1.25 * 640 = 800 for action 15.
constexpr float kWidth = 640.0f;
const engine::Vec2 kHome(0.0f, 0.0f);

class CharacterActionTest : public ConversationFixture {
protected:
    void SetUp() override {
        ConversationFixture::SetUp();
        startScene();
    }
    // The character hangs under a slot of its own, so the positions the tests read are relative to
    // that slot and (0, 0) means standing in it. Each call adds another slot to the scene; earlier
    // ones stay until a test removes them.
    common::Character* standInSlot() {
        auto* slot = engine::Layer::create();
        slot->setContentSize(engine::Size(0, 0));
        slot->setPosition(160.0f, 100.0f);
        scene->addChild(slot);
        common::Character* c = common::Character::create(GameSetting::kCharacterHati);
        slot->addChild(c, 0, 1);
        c->setCharacter(GameSetting::kCharacterHati);
        c->setAnime(0);
        return c;
    }
    // Reads the body alone as the sample for all parts, so a part that faded differently would go
    // unnoticed.
    static uint8_t partOpacity(common::Character* c) { return c->getLayoutCharacter()->getBody()->getOpacity(); }
};

TEST_F(CharacterActionTest, EachActionEndsWhereTheScriptSays) {
    struct Case {
        int action;
        engine::Vec2 start;  // right after the action began
        engine::Vec2 end;    // once it is over
        uint8_t partsAtEnd;
        bool keepsMovement;
    };
    const engine::Vec2 offLeft(-100.0f, 0.0f);
    const engine::Vec2 offRight(2.0f * kWidth, 0.0f);
    const Case cases[] = {
        {1, offLeft, kHome, 255, true},
        {2, kHome, offLeft, 255, true},
        {3, offRight, kHome, 255, true},
        {4, kHome, offRight, 255, true},
        {5, offLeft, kHome, 255, true},
        {6, kHome, offLeft, 255, true},
        {7, offRight, kHome, 255, true},
        {8, kHome, offRight, 255, true},
        {9, kHome, kHome, 255, true},
        {10, kHome, kHome, 255, true},
        {11, kHome, kHome, 255, true},
        {12, kHome, kHome, 255, false},
        {13, kHome, kHome, 0, false},
        {14, kHome, kHome, 255, false},
        {15, kHome, engine::Vec2(1.25f * kWidth, 0.0f), 0, false},
        {16, kHome, kHome, 255, false},
        {0, kHome, kHome, 255, false},
        {17, kHome, kHome, 255, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        common::Character* character = standInSlot();
        engine::Action* kept = TypewriterCharacterAction::run(character, c.action, kWidth);
        EXPECT_EQ(kept != nullptr, c.keepsMovement);
        // Read before any frame is stepped, so this is the place that run() itself sets: action 1
        // has to put the character at x = -100 at once, not on the next frame.
        EXPECT_EQ(character->getPosition(), c.start);
        // 2.0 s are 120 frames of 1/60 s, which must outlast every action in the table.
        advance(2.0);
        EXPECT_NEAR(character->getPositionX(), c.end.x, 0.01);
        EXPECT_NEAR(character->getPositionY(), c.end.y, 0.01);
        EXPECT_EQ(partOpacity(character), c.partsAtEnd);
        character->getParent()->removeFromParent();
    }
}

TEST_F(CharacterActionTest, JumpsAreTwentyPointsHighAndFadesStartAfterAPause) {
    common::Character* hop = standInSlot();
    TypewriterCharacterAction::run(hop, 9, kWidth);  // one jump in 0.3 s
    // Half of the 0.3 s jump, 9 of its 18 frames, so the character is at the top of its arc.
    advance(0.15);
    EXPECT_NEAR(hop->getPositionY(), 20.0f, 0.5);

    common::Character* fading = standInSlot();
    TypewriterCharacterAction::run(fading, 12, kWidth);
    EXPECT_EQ(partOpacity(fading), 0);
    // The two checks bracket the fade: nothing shows after 18 frames (0.3 s), and it is complete
    // after 48 (0.8 s).
    advance(0.3);
    EXPECT_EQ(partOpacity(fading), 0);
    advance(0.5);
    EXPECT_EQ(partOpacity(fading), 255);
}

TEST_F(CharacterActionTest, TheSmokeEntranceFadesInAndStopsItsSmokeAfterHalfASecond) {
    common::Character* character = standInSlot();
    TypewriterCharacterAction::run(character, 14, kWidth);
    engine::ParticleSystem* smoke = nullptr;
    // The smoke is looked for among the direct children before any frame has run, so run() has to
    // add it immediately.
    for (engine::Node* child : character->getChildren())
        if (auto* s = dynamic_cast<engine::ParticleSystem*>(child)) smoke = s;
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->getPosition(), engine::Vec2(0.0f, 250.0f));
    EXPECT_EQ(smoke->getPositionType(), engine::ParticleSystem::PositionType::GROUPED);
    EXPECT_FLOAT_EQ(smoke->getSpeed(), 150.0f);
    EXPECT_FLOAT_EQ(smoke->getScale(), 10.0f);
    EXPECT_EQ(smoke->getStartColor(), engine::Color4F(255.0f, 255.0f, 255.0f, 255.0f));
    EXPECT_EQ(smoke->getEndColor(), engine::Color4F(255.0f, 255.0f, 255.0f, 0.0f));
    // Frame 27 (0.45 s) and frame 33 (0.55 s) lie on either side of the half second, which leaves
    // room for a frame of rounding.
    advance(0.45);
    EXPECT_TRUE(smoke->isActive());
    advance(0.1);
    EXPECT_FALSE(smoke->isActive());
    advance(1.3);
    EXPECT_EQ(partOpacity(character), 255);
}

}  // namespace
}  // namespace conversationtest
