#pragma once
// The character actions of conversation scripts (Typewriter::actionTypeTag): jumps and moves
// into and out of the picture, hops in place, part fades, the smoke entrance, the attack
// dash and the return to full colour. Positions are in the slot's space; "home" is where the
// character stands when the action starts.
namespace engine {
class Action;
}

namespace common {
class Character;
}

namespace Typewriter {

class TypewriterCharacterAction {
public:
    // Starts `action` on the character. Answers the movement or hop it started (actions 1
    // to 11), which the caller may keep to stop it later, else null.
    static engine::Action* run(common::Character* character, int action, float layerWidth);

    static constexpr float kOffLeftX = -100.0f;
    static constexpr float kJumpHeight = 20.0f;
    static constexpr float kEntranceDuration = 1.5f;
};

}  // namespace Typewriter
