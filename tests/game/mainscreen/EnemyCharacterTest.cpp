#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Common/DataManager.h"
#include "Common/SimFunc.h"
#include "EnemyCharacter.h"
#include "engine/base/Value.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ControlButton.h"
#include "game/mainscreen/MainScreenFixture.h"

namespace mainscreentest {
namespace {

struct Candidate {
    const char* kind;
    double percent;
};
struct LevelChances {
    int level;
    std::vector<Candidate> candidates;
};

// The file's own appearance chances, so that the rule's cases do not move with the sample pack:
// the two worked examples of the roll, a level whose chances sum to 80 %, a chance of 0 in front,
// and no list for level 4.
const LevelChances kChances[] = {
    {1, {{"nomal_a", 60}, {"nomal_b", 30}, {"rare_a", 10}}},
    {2, {{"sp_rare_a", 2.55}, {"rare_a", 10}, {"nomal_b", 47.45}, {"nomal_c", 40}}},
    {3, {{"nomal_c", 30}, {"nomal_d", 30}, {"rare_b", 20}}},
    {6, {{"sp_rare_b", 0}, {"nomal_c", 100}}},
};

// The chances as the content writes them: whole percentages as integers, others as reals.
engine::Value chancesFile() {
    engine::ValueMap root;
    for (const LevelChances& level : kChances) {
        engine::ValueVector list;
        for (const Candidate& c : level.candidates) {
            const bool whole = c.percent == static_cast<int>(c.percent);
            list.emplace_back(engine::ValueMap{
                {"enemyCharacterKey", engine::Value(c.kind)},
                {"probability", whole ? engine::Value(static_cast<int>(c.percent)) : engine::Value(c.percent)}});
        }
        root["lv" + std::to_string(level.level)] = engine::Value(std::move(list));
    }
    return engine::Value(std::move(root));
}

class EnemyCharacterTest : public MainScreenFixture {
protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        useContentWithFile(EnemyCharacter::kProbabilityFile, chancesFile());
    }

    // A prey whose kind roll is draw + 1, walking to the given point first.
    EnemyCharacter* addPrey(uint32_t kindDraw, const engine::Vec2& at = engine::Vec2(300, 400)) {
        // The scene is started once, so a test can add several prey to the same one.
        if (!scene) startScene();
        // The kind comes first, then x and y of the first walk target.
        scriptDraws({kindDraw, 100, 100});
        EnemyCharacter* prey = EnemyCharacter::create();
        prey->setPosition(at);
        scene->addChild(prey, 0, 1);
        return prey;
    }

    // Compares the frame object with the cached one. A frame missing from the cache counts as not
    // shown, so two nulls cannot pass as a match.
    static bool shows(engine::Sprite* sprite, const std::string& frameName) {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->findSpriteFrame(frameName);
        return frame != nullptr && sprite->getSpriteFrame() == frame;
    }
};

struct KindCase {
    int level;
    uint32_t draw;  // roll = draw + 1
    const char* expect;
};

// Each chance becomes whole per mille and the ranges follow one another. At level 2 the widths are
// 25, 100, 474 and 400, which sum to 999: draw 24 is roll 25 and still "sp_rare_a", draw 25 starts
// "rare_a", and roll 1000 hits no range and falls back to "nomal_a".
TEST_F(EnemyCharacterTest, KindIsDrawnFromPerMilleRangesLaidEndToEnd) {
    const KindCase cases[] = {
        {1, 0, "nomal_a"},    {1, 599, "nomal_a"}, {1, 600, "nomal_b"}, {1, 899, "nomal_b"},
        {1, 900, "rare_a"},   {1, 999, "rare_a"},  {1, 1999, "rare_a"},  // the draw is reduced mod 1000
        {2, 24, "sp_rare_a"}, {2, 25, "rare_a"},   {2, 124, "rare_a"},  {2, 125, "nomal_b"},
        {2, 999, "nomal_a"},                        // 2.55 + 10 + 47.45 + 40 loses a per mille to truncation
        {3, 799, "rare_b"},   {3, 800, "nomal_a"},  // a level whose chances sum to 80 %
        {4, 0, "nomal_a"},                          // a level without a list
        {6, 0, "nomal_c"},                          // a chance of 0 is never drawn
    };
    for (const KindCase& c : cases) {
        // The level is set before create(), which picks the kind from that level's chances.
        common::DataManager::getInstance()->setMainCharacterLevel(c.level);
        scriptDraws({c.draw});
        EnemyCharacter* prey = EnemyCharacter::create();
        ASSERT_NE(prey, nullptr);
        EXPECT_EQ(prey->getEnemyCharacterKey().asString(), c.expect) << "level " << c.level << " roll " << c.draw + 1;
        EXPECT_TRUE(common::DataManager::getInstance()->haveEnemy(c.expect));
        EXPECT_TRUE(shows(prey, std::string(c.expect) + "00.png"));
        EXPECT_FLOAT_EQ(prey->getTouchButton()->getContentSize().width, prey->getContentSize().width);
    }
    // Rolls outside all ranges take the fallback, which leaves this message in the log.
    EXPECT_TRUE(logged("ヒットしなかったのでノーマルキャラを出します。"));
}

// Draws 0 and 1 both give "nomal_a", so two prey produce only one pair of posts. The kind is what
// counts: "rare_a" brings a new pair.
TEST_F(EnemyCharacterTest, ANewKindLightsThePictureBookAndMenuBadgesOnce) {
    addPrey(0);
    addPrey(1);
    EXPECT_EQ(postNames(), (std::vector<std::string>{"sim_menu_batch0_on", "sim_menu_batch9_on"}));
    EXPECT_TRUE(common::SimFunc::getBatchList("nomal_a"));
    clearPosts();
    addPrey(950);  // rare_a
    EXPECT_EQ(postNames(), (std::vector<std::string>{"sim_menu_batch0_on", "sim_menu_batch9_on"}));
}

// The prey measures 110 each way, so its lower bounds are 119 and 199. Draws of 100 and 100 put
// the first target at (219, 299), and 50 and 60 put the second at (169, 259). A leg takes three
// seconds.
TEST_F(EnemyCharacterTest, WalksFromLegToLegWithoutPausing) {
    EnemyCharacter* prey = addPrey(0, engine::Vec2(0, 568));
    EXPECT_TRUE(prey->isFlippedX());  // the first target lies to the right
    // Scripted while the first leg still runs, because the next target is drawn when that leg
    // ends.
    scriptDraws({50, 60});            // the second leg's target
    advance(3.0);
    EXPECT_NEAR(prey->getPositionX(), 20 + 99 + 100, 0.01);  // 20 + 0.9 * 110 + draw
    EXPECT_NEAR(prey->getPositionY(), 199 + 100, 0.01);
    EXPECT_FALSE(prey->isFlippedX());  // the second leg began at once, to the left
    advance(3.0);
    EXPECT_NEAR(prey->getPositionX(), 20 + 99 + 50, 0.01);
    EXPECT_NEAR(prey->getPositionY(), 199 + 60, 0.01);
}

TEST_F(EnemyCharacterTest, ATapNamesThePreyAndReportsIt) {
    EnemyCharacter* prey = addPrey(950, engine::Vec2(320, 300));
    frames(1);
    // Read after the frame, since the prey is already walking and the touch must land where it is
    // now.
    const engine::Vec2 where = prey->getPosition();
    engine::Director::getInstance()->dispatchTouchNow(engine::TouchPhase::BEGAN, 1, where);
    engine::Director::getInstance()->dispatchTouchNow(engine::TouchPhase::ENDED, 1, where);
    ASSERT_EQ(postsNamed("sim_enemy_touch").size(), 1u);
    EXPECT_EQ(postsNamed("sim_enemy_touch")[0].objectName, "rare_a");
    EXPECT_EQ(prey->getName(), "rare_a");
}

// The stages are timed from the hit: the voice at once, the second sound and the changed picture
// by 0.2 seconds, still present at 1.4 and gone by 1.5.
TEST_F(EnemyCharacterTest, VanishesWithItsHitAndRemovesItselfAfterOneAndAHalfSeconds) {
    EnemyCharacter* prey = addPrey(0, engine::Vec2(320, 300));
    frames(1);
    // A weak reference does not keep the prey alive, so it can show the moment of destruction.
    engine::WeakRef<EnemyCharacter> alive(prey);
    prey->setDisappearance(nullptr);
    EXPECT_FALSE(prey->getTouchButton()->isEnabled());
    EXPECT_EQ(playedEffects().back(), "Sounds/attack_voice.mp3");

    // A second tap on the vanishing prey reports nothing.
    engine::Director::getInstance()->dispatchTouchNow(engine::TouchPhase::BEGAN, 1, prey->getPosition());
    engine::Director::getInstance()->dispatchTouchNow(engine::TouchPhase::ENDED, 1, prey->getPosition());
    EXPECT_TRUE(postsNamed("sim_enemy_touch").empty());

    advance(0.2);
    EXPECT_EQ(playedEffects().back(), "Sounds/magic-stick.mp3");
    EXPECT_TRUE(shows(prey, "nomal_a02.png"));
    // The effect is added as a child and so disappears together with the prey.
    EXPECT_EQ(prey->getChildrenCount(), 2u);  // the hit area and the effect
    advance(1.2);
    EXPECT_NE(alive.get(), nullptr);
    advance(0.1);
    EXPECT_EQ(alive.get(), nullptr);
}

// The sheet is loaded with the prey and dropped with it, so kinds that have left the field do not
// stay in the frame cache.
TEST_F(EnemyCharacterTest, DestructionDropsTheKindsSheet) {
    EnemyCharacter* prey = addPrey(0);
    const char* sheet = "ccbResources/MainGame/EnemyCharacter/nomal_a.plist";
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(sheet));
    scene->removeChild(prey);
    frames(1);
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(sheet));
}

}  // namespace
}  // namespace mainscreentest
