#pragma once
// Ground for the tests of the main screen as a whole: a stored player, the screen's scene run
// by the director, and helpers to find its children, to touch the field and to use the menu.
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
    // A tap on the centre of the node (a null node fails the test).
    static void tapOn(engine::Node* node, int id = 1);

    // The menu: a tap on its button of that tag (MenuButtonLayer's tags), and the check that it
    // answers: opened first if it is closed, its items button opens the item dialog, and that
    // dialog's opening notice frees the buttons again.
    void tapMenu(int tag);
    void expectMenuAnswers();

    // Touches the conversation on the screen until it has closed; false if it is still there
    // after `maxSeconds`.
    bool playConversationToEnd(double maxSeconds = 120.0);

    MainGame* screen = nullptr;
};

}  // namespace mainscreentest
