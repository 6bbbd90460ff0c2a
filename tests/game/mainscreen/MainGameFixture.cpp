/*
 * Stores a player, runs the main screen's scene under the director, and lets tests read its
 * children and touch it. What the screen reads on entry has to be stored before enterMainGame,
 * which fills the scene and screen members. prey and items then filter the screen's children and
 * give an empty list while screen is null, whereas playConversationToEnd needs a screen. tap and
 * swipe hand their touches to the director and use neither member.
 */
#include "game/mainscreen/MainGameFixture.h"

#include "Common/DataManager.h"
#include "EnemyCharacter.h"
#include "GameItems/ExpItem.h"
#include "MainGame.h"
#include "engine/base/Seams.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace mainscreentest {

void MainGameFixture::storeReturningPlayer(int level, const char* key, int summonedSecondsAgo) {
    common::DataManager* data = common::DataManager::getInstance();
    data->setMainCharacterLevel(level);
    data->setMainCharacterKey(engine::Value(key));
    // Counted back from the present wall clock, so 45 means summoned 45 seconds ago, and a
    // negative argument such as -3600 puts the summons an hour ahead of the clock.
    data->setEnemyPrevSummonsTime(static_cast<int>(engine::WallClock::now()) - summonedSecondsAgo);
    data->setGrantDailyBonus(true);  // today's bonus dialog would cover the screen
}

MainGame* MainGameFixture::enterMainGame(bool showRestart, bool showIntro) {
    scene = MainGame::createScene(showRestart, showIntro);
    engine::Director::getInstance()->runWithScene(scene);
    // A step of zero length lets the director take up the scene while the fixture's play time and
    // wall clock stay where they are.
    engine::Director::getInstance()->mainLoop(0.0f);
    screen = dynamic_cast<MainGame*>(scene->getChildByTag(MainGame::kSceneTag));
    return screen;
}

std::vector<EnemyCharacter*> MainGameFixture::prey() const {
    std::vector<EnemyCharacter*> found;
    if (!screen) return found;
    for (engine::Node* child : screen->getChildren()) {
        if (child->getTag() != MainGame::kEnemyTag) continue;
        if (auto* one = dynamic_cast<EnemyCharacter*>(child)) found.push_back(one);
    }
    return found;
}

std::vector<ExpItem*> MainGameFixture::items(int tag) const {
    std::vector<ExpItem*> found;
    if (!screen) return found;
    for (engine::Node* child : screen->getChildren()) {
        if (child->getTag() != tag) continue;
        if (auto* item = dynamic_cast<ExpItem*>(child)) found.push_back(item);
    }
    return found;
}

bool MainGameFixture::playConversationToEnd(double maxSeconds) {
    // Cut to whole frames, this bounds the loop, so a conversation that never closes ends in false
    // instead of hanging the test.
    const int limit = static_cast<int>(maxSeconds / static_cast<double>(kFrame));
    for (int i = 0; i < limit && screen->getChildByTag(MainGame::kConversationTag); ++i) {
        // Taps on frames 0, 20, 40 and so on, leaving the frames between for the text to go on.
        if (i % 20 == 0) tap(engine::Vec2(320, 300), 9);
        frames(1);
    }
    return screen->getChildByTag(MainGame::kConversationTag) == nullptr;
}

void MainGameFixture::tap(const engine::Vec2& at, int id) {
    engine::Director* director = engine::Director::getInstance();
    director->dispatchTouchNow(engine::TouchPhase::BEGAN, id, at);
    director->dispatchTouchNow(engine::TouchPhase::ENDED, id, at);
}

void MainGameFixture::swipe(const std::vector<engine::Vec2>& through, int id) {
    if (through.empty()) return;
    engine::Director* director = engine::Director::getInstance();
    director->dispatchTouchNow(engine::TouchPhase::BEGAN, id, through.front());
    // The first point is sent again as a move, so even a one-point swipe has a MOVED phase between
    // its begin and end.
    for (const engine::Vec2& point : through) director->dispatchTouchNow(engine::TouchPhase::MOVED, id, point);
    director->dispatchTouchNow(engine::TouchPhase::ENDED, id, through.back());
}

}  // namespace mainscreentest
