#pragma once
// The numbers a conversation script uses for slots, music, sound effects and character actions.

namespace Typewriter {

// The slot a character stands in.
enum positionTypeTag : int {
    kPositionLeft = 0,
    kPositionRight = 1,
    kPositionCenter = 2,
};

// Music of a line; anything else changes nothing.
enum soundBgmTypeTag : int {
    kBgmGame = 1,
    kBgmTalk = 2,
    kBgmEndA = 3,
    kBgmEndB = 4,
    kBgmEndC = 5,
    kBgmEndD = 6,
    kBgmStop = 99,
};

// Sound effect of a line; anything else plays nothing.
enum soundSeTypeTag : int {
    kSeDashLoop = 1,
    kSeKey = 2,
    kSeAttackVoice = 3,
    kSeAttackVoice2 = 4,
    kSeStopAll = 99,
};

// What a character does when a line starts or when its text has ended.
enum actionTypeTag : int {
    kActionNone = 0,
    kActionJumpInLeft = 1,
    kActionJumpOutLeft = 2,
    kActionJumpInRight = 3,
    kActionJumpOutRight = 4,
    kActionMoveInLeft = 5,
    kActionMoveOutLeft = 6,
    kActionMoveInRight = 7,
    kActionMoveOutRight = 8,
    kActionHop1 = 9,
    kActionHop2 = 10,
    kActionHop3 = 11,
    kActionFadeIn = 12,
    kActionFadeOut = 13,
    kActionSmoke = 14,
    kActionAttack = 15,
    kActionFullColour = 16,
};

}  // namespace Typewriter
