#pragma once
// The raised creature on the main screen: shows the stored form, walks in legs with pauses in
// which a speech bubble may appear, runs to a tapped prey and strikes it, and plays the
// level-up animation and the change of form.
#include <string>

#include "CharacterSprite.h"
#include "engine/base/Value.h"
#include "engine/ui/UiSelectors.h"

namespace engine {
class FiniteTimeAction;
class Node;
}  // namespace engine

class MainCharacter : public CharacterSprite {
public:
    // Action tags.
    static constexpr int kWalkActionTag = 0;
    static constexpr int kAttackActionTag = 1;
    static constexpr int kBubblePoseActionTag = 2;

    static constexpr float kFirstWalkDelay = 2.0f;
    static constexpr float kStandDuration = 2.5f;
    static constexpr float kAttackRunDuration = 0.15f;
    static constexpr float kAfterStrikeDelay = 0.75f;
    static constexpr int kBubbleCount = 4;

    static MainCharacter* create();
    ~MainCharacter() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Reads the stored form and shows it, with its speech bubbles.
    void setCharacter();
    // One walk leg: 3 seconds of walking to a random point, then a stand of 2.5 seconds.
    void runWalkAnimation();
    void runWalkAnimation(float dt);
    // Runs to the prey and strikes it; nothing while an attack is under way.
    void runAttackAnimation(engine::Node* prey);
    bool getAttackFlag() const { return attackFlag; }
    void hideAllTalkText();
    // The level-up animation from the shown form to the stored one, not yet run (4.56 s).
    engine::FiniteTimeAction* levelUpAnimation();
    // Shows the stored form and drops the old form's sheet.
    void levelUpChange();
    // A bubble pose for a tap on the character itself; nothing binds it to a tap yet, and it
    // does nothing while the main screen is busy.
    void onCharacter(engine::Ref* sender, engine::ControlEvent event);
    // A silhouette variant of the level-up picture, which nothing calls. Adds to the character the
    // shown form's standing picture, a clipping node at the window centre that fills that picture's
    // shape with white, and an inverted clipping node of the stored form's picture over itself.
    void levelUpAnimtion();

    int getLevel() const { return level; }
    const engine::Value& getCharacterKey() const { return characterKey; }
    engine::Node* getTalkTextNode() const { return talkTextNode; }

private:
    static std::string sheetName(int formLevel, const std::string& formKey);
    static void addFormSheet(int formLevel, const std::string& formKey);
    std::string frameName(int number) const;
    std::string frameName(const std::string& formKey, int number) const;
    void addSheet() const;
    void showFrame(int number);
    void endWalkLeg();
    // Shows bubble r = (draw AND 3) + 1 when the form has it; its tag, or 0 when it has none.
    int showRandomBubble();

    bool attackFlag = false;
    int level = 1;
    engine::Value characterKey;
    engine::Node* talkTextNode = nullptr;
};
