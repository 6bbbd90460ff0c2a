/*
 * Stores a player, runs the main screen's scene and drives it with touches sent straight to the
 * director. A test that wants a returning player stores one before enterMainGame, which then sets
 * `scene` and `screen`. The finders and the menu helpers read that `screen`, so they follow the
 * latest entry. Time moves only through the base fixture's frames and advance.
 */
#include "game/mainscreen/MainGameFixture.h"

#include "Common/DataManager.h"
#include "EnemyCharacter.h"
#include "GameDialog/ItemDialog.h"
#include "GameItems/ExpItem.h"
#include "GameItems/MenuButtonLayer.h"
#include "MainGame.h"
#include "engine/base/Seams.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/NodeSearch.h"

namespace mainscreentest {

void MainGameFixture::storeReturningPlayer(int level, const char* key, int summonedSecondsAgo) {
    common::DataManager* data = common::DataManager::getInstance();
    data->setMainCharacterLevel(level);
    data->setMainCharacterKey(engine::Value(key));
    // A negative `summonedSecondsAgo` puts the summons in the future: -3600 stores a time one hour
    // ahead of the clock.
    data->setEnemyPrevSummonsTime(static_cast<int>(engine::WallClock::now()) - summonedSecondsAgo);
    data->setGrantDailyBonus(true);  // today's bonus dialog would cover the screen
}

MainGame* MainGameFixture::enterMainGame(bool showRestart, bool showIntro) {
    scene = MainGame::createScene(showRestart, showIntro);
    engine::Director::getInstance()->runWithScene(scene);
    // The zero delta lets the director take up the scene without moving play time, so a countdown
    // read right after entry has lost nothing.
    engine::Director::getInstance()->mainLoop(0.0f);
    screen = dynamic_cast<MainGame*>(scene->getChildByTag(MainGame::kSceneTag));
    return screen;
}

std::vector<EnemyCharacter*> MainGameFixture::prey() const {
    std::vector<EnemyCharacter*> found;
    // Before any entry the list is empty rather than an error.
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
    // The frame is a float slightly above 1/60, and the cast cuts downwards: the default 120 s
    // gives 7199 passes.
    const int limit = static_cast<int>(maxSeconds / static_cast<double>(kFrame));
    for (int i = 0; i < limit && screen->getChildByTag(MainGame::kConversationTag); ++i) {
        // One tap every 20 frames, the first at once. Id 9 keeps this touch apart from the default
        // ids of tap and swipe.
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
    // The first point is sent again as a move: {a, b} gives BEGAN a, MOVED a, MOVED b, ENDED b.
    for (const engine::Vec2& point : through) director->dispatchTouchNow(engine::TouchPhase::MOVED, id, point);
    director->dispatchTouchNow(engine::TouchPhase::ENDED, id, through.back());
}

void MainGameFixture::tapOn(engine::Node* node, int id) {
    // A fatal assertion leaves only this function; the calling test runs on.
    ASSERT_NE(node, nullptr) << "nothing to tap";
    tap(testsupport::worldCentre(*node), id);
}

void MainGameFixture::tapMenu(int tag) {
    ASSERT_NE(screen, nullptr);
    tapOn(testsupport::findButtonTagged(screen->getMenuButtonLayer(), tag));
}

void MainGameFixture::expectMenuAnswers() {
    ASSERT_NE(screen, nullptr);
    MenuButtonLayer* menu = screen->getMenuButtonLayer();
    ASSERT_NE(menu, nullptr);
    if (!menu->isMenuOpened()) {
        tapMenu(MenuButtonLayer::kOpenButton);
        // Gives the opening menu 30 frames before its buttons are checked.
        advance(0.5);
    }
    EXPECT_TRUE(menu->isMenuButtonEnabled());
    tapMenu(MenuButtonLayer::kItemButton);
    const std::vector<engine::Node*>& shown = screen->getDialogContainer()->getChildren();
    // The newest dialog is the container's last child. The empty check comes first because back()
    // needs an element.
    ASSERT_TRUE(!shown.empty() && dynamic_cast<ItemDialog*>(shown.back())) << "the items button opened nothing";
    EXPECT_FALSE(menu->isMenuButtonEnabled());
    advance(1.0);
    EXPECT_TRUE(menu->isMenuButtonEnabled());
}

}  // namespace mainscreentest
