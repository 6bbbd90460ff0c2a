#pragma once
// The music and sound-effect numbers of conversation scripts, played through common::Sounds.
namespace Typewriter {

class TypewriterSound {
public:
    // Music 1 to 6 starts looped (a piece already playing goes on); 99 stops the music;
    // nothing happens without the flag or for another number.
    static void playBgmType(bool flag, int type);
    // 1 loops "Sounds/se_dash.mp3" whatever the effect switch says; 2 to 4 play once while
    // effects are on; 99 stops every effect; nothing for another number.
    static void playSeType(int type);
    // The music of a number, or null.
    static const char* bgmPath(int type);
};

}  // namespace Typewriter
