#pragma once
// A prey of a wave: its kind is drawn by the main character's level from the appearance
// probabilities, it is marked as seen for the picture book, walks from random point to random
// point, reports a tap to the main screen, and vanishes when the main screen says so.
#include <string>

#include "CharacterSprite.h"
#include "engine/base/Value.h"
#include "engine/ui/Control.h"

namespace engine {
class ControlButton;
}

class EnemyCharacter : public CharacterSprite {
public:
    static constexpr const char* kProbabilityFile = "gameInfo/EnemyAdventProbability.plist";
    static constexpr const char* kUnchosenKind = "not_character";
    static constexpr const char* kFallbackKind = "nomal_a";
    static constexpr float kStrikeDelay = 0.15f;
    static constexpr float kFadeDuration = 1.3f;
    static constexpr float kRemovalPause = 0.01f;

    static EnemyCharacter* create();
    ~EnemyCharacter() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Draws the kind and shows it (also marks it seen and lights the badges of a new kind).
    void setCharacter();
    // One walk leg of 3 seconds; the next follows at once, forever.
    void runWalkAnimation();
    void runWalkAnimation(float dt);
    // The hit area's handler: names the prey by its kind and posts "sim_enemy_touch".
    void onCharacter(engine::Ref* sender, engine::Control::EventType event);
    // The main screen's order to vanish: no second tap, the strike 0.15 s later.
    void setDisappearance(engine::Ref* object);
    // The hit picture and the effect, the fade, then the prey removes itself.
    void runDisappearance(float dt);

    const engine::Value& getEnemyCharacterKey() const { return enemyCharacterKey; }
    engine::ControlButton* getTouchButton() const { return touchButton; }

private:
    // The kind for a roll of 1 to 1000 at the stored level; "not_character" when none is reached.
    std::string drawKind(uint32_t roll) const;
    std::string sheetName() const;
    std::string frameName(int number) const;
    void addSheet() const;
    void showFrame(int number);
    void centreHitArea();

    int level = 1;
    engine::Value enemyCharacterKey;
    engine::ControlButton* touchButton = nullptr;
};
