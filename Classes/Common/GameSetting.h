#pragma once
// Game-wide enumerations shared by the conversation player and its talk characters.

namespace GameSetting {

// The talk characters. Type 0 has a name plate but no character.
enum characterTypeTag : int {
    kCharacterNone = 0,
    kCharacterHati = 1,
    kCharacterRufus = 2,
    kCharacterVolk = 3,
    kCharacter04 = 4,
    kCharacter05 = 5,
};

}  // namespace GameSetting
