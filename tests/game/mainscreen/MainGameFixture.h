#pragma once
// Ground for the tests of the main screen as a whole: a stored player, the screen's scene run
// by the director, and helpers to find its children and to touch the field.
#include <string>
#include <vector>

#include "game/mainscreen/MainScreenFixture.h"

class EnemyCharacter;
class ExpItem;
class MainGame;

namespace mainscreentest {

class MainGameFixture : public MainScreenFixture {
protected:
    // A player past the first play: the given form, and the prey countdown's previous
    // summons time `secondsAgo` before now.
    static void storeReturningPlayer(int level = 2, const char* key = "2", int summonedSecondsAgo = 5);
    // Runs the main screen's scene and lets it enter (and finish its enter transition).
    MainGame* enterMainGame(bool showRestart = false, bool showIntro = false);

    std::vector<EnemyCharacter*> prey() const;
    std::vector<ExpItem*> items(int tag = 5) const;
    // A touch that begins and ends at one point; a swipe that begins at the first point and
    // moves through the others (begin off the items, or their hit areas take it as a tap).
    static void tap(const engine::Vec2& at, int id = 1);
    static void swipe(const std::vector<engine::Vec2>& through, int id = 2);

    MainGame* screen = nullptr;
};

}  // namespace mainscreentest
