// The main screen's waves of prey, its touch listener, taps on prey and tutorial events.
#include <string>
#include <vector>

#include "Common/DataManager.h"
#include "Common/SimFunc.h"
#include "EnemyCharacter.h"
#include "GameItems/ExpItem.h"
#include "GameItems/MenuLayer.h"
#include "GameNotifications.h"
#include "MainCharacter.h"
#include "MainGame.h"
#include "engine/base/Log.h"
#include "engine/base/Seams.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"

namespace {

constexpr float kWaveFirstDelay = 1.0f;
constexpr float kWaveInterval = 1.5f;
constexpr float kTutorialWaveFirstDelay = 2.0f;
constexpr float kTutorialWaveInterval = 4.0f;
constexpr const char* kTutorialArrow = "ccbResources/MainGame/SubMessage/tutorial_yajirushi.png";
constexpr const char* kTutorialNodeName = "tutorial_1";

// Items a prey drops by its kind's rarity, before the doubling item.
int dropsByRarity(const std::string& kind) {
    // The longer name must be tested first: "sp_rare" also contains "rare" and would otherwise
    // give 5 instead of 10.
    if (kind.find("sp_rare") != std::string::npos) return 10;
    if (kind.find("rare") != std::string::npos) return 5;
    return 1;
}

}  // namespace

// --- waves ---

void MainGame::completeEnemySummonInterval(engine::Ref* /*object*/) {
    engine::log("MainGame::completeEnemySummonInterval 通知で来た。");
    enemiesSummons();
}

void MainGame::enemiesSummons() {
    const int max = common::SimFunc::getEnemySummonsMax();
    const int onField = __getEnemyCount();
    const int count = max - onField;
    engine::log("召喚上限:%d, 今のエモノ数:%d, 召喚回数:%d", max, onField, count);
    // Besides skipping a full field, this keeps count - 1 from going below zero, which the cast to
    // unsigned would turn into a huge number of repeats.
    if (count <= 0) return;
    // A series already running only takes this interval; it gains no prey.
    schedule(&MainGame::enemySummons, kWaveInterval, static_cast<unsigned>(count - 1), kWaveFirstDelay);
}

// Summons a fixed number of prey without looking at the limit or at the prey already there. A
// count of 3 brings them after about 2, 6 and 10 seconds.
void MainGame::enemiesSummons(int count) {
    if (count <= 0) return;
    schedule(&MainGame::enemySummons, kTutorialWaveInterval, static_cast<unsigned>(count - 1), kTutorialWaveFirstDelay);
}

void MainGame::enemySummons(float /*dt*/) { addPreyAtSideEdge(); }

engine::Node* MainGame::addPreyAtSideEdge() {
    EnemyCharacter* prey = EnemyCharacter::create();
    if (!prey) {
        engine::log("MainGame: a prey could not be made; the summon is skipped");
        return nullptr;
    }
    const float windowWidth = engine::Director::getInstance()->getWinSize().width;
    // The lowest bit of the random number picks the edge, so left and right are equally likely.
    const bool rightEdge = (engine::Random::draw32() & 1U) != 0;
    prey->setPosition(rightEdge ? windowWidth : 0.0f, getContentSize().height / 2);
    // Prey that arrives during a level-up or an evolution question is still added, but not shown.
    if (busy) prey->setVisible(false);
    addChild(prey, 0, kEnemyTag);
    return prey;
}

void MainGame::enemiesSummonsSimultaneous() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // If the field holds more prey than the limit, the count is negative and the loop does not
    // run. All prey starts at the centre of the window in the same frame, with no schedule and no
    // check of busy.
    const int count = common::SimFunc::getEnemySummonsMax() - __getEnemyCount();
    for (int i = 0; i < count; ++i) {
        EnemyCharacter* prey = EnemyCharacter::create();
        if (!prey) continue;
        prey->setPosition(window.width / 2, window.height / 2);
        addChild(prey, 0, kEnemyTag);
    }
}

void MainGame::enemiesSummonsTutorial() {
    engine::Node* prey = addPreyAtSideEdge();
    if (!prey) return;
    if (engine::Sprite* arrow = engine::Sprite::create(kTutorialArrow)) {
        // The position is in the prey's own coordinates, at the middle of its top edge; as a child
        // of the prey, the arrow moves along with it.
        arrow->setPosition(prey->getContentSize().width / 2, prey->getContentSize().height);
        prey->addChild(arrow);
    }
}

// --- touches ---

bool MainGame::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    engine::log("MainGame::onTouchBegan");
    // Returning false leaves the touch unclaimed, so no move or end event of it reaches this
    // listener: no swiping of items and no tutorial event 1.
    return touchReady;
}

void MainGame::onTouchMoved(engine::Touch* touch, engine::Event* /*event*/) {
    const engine::Vec2 location = touch->getLocation();
    if (dialogContainer && dialogContainer->getChildrenCount() > 0) {
        engine::log("ダイアログ表示中なので経験値アイテムはゲットできない");
        return;
    }
    // Only a shown collectable item can be swiped; a hidden one stays for when the field is shown.
    ExpItem* found = nullptr;
    for (engine::Node* child : getChildren()) {
        if (child->getTag() != kExpItemTag || !child->isVisible()) continue;
        if (!child->getBoundingBox().containsPoint(location)) continue;
        // The tag alone does not prove the type. A node with this tag that is no ExpItem is passed
        // over and the search goes on.
        found = dynamic_cast<ExpItem*>(child);
        if (found) break;
    }
    // Called after the loop, so a change that swipeGet() makes to the children cannot disturb the
    // iteration. One move event collects at most one item, even where several overlap.
    if (found) found->swipeGet();
}

void MainGame::onTouchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    engine::log("MainGame::onTouchEnded");
    tutorialEvent(1);
}

void MainGame::onTouchCancelled(engine::Touch* /*touch*/, engine::Event* /*event*/) {}

// --- taps on prey ---

void MainGame::enemyTouchedEvent(engine::Ref* object) {
    engine::log("MainGame::enemyTouchedEvent通知で来た");
    // The cast gives null both for a null object and for one of another type, so one check covers
    // both.
    auto* prey = dynamic_cast<EnemyCharacter*>(object);
    if (!prey) {
        engine::log("MainGame::enemyTouchedEvent: the post carried no prey; ignored");
        return;
    }
    // While an attack is running the tap is dropped as a whole: the prey stays, nothing falls and
    // the countdown is not started.
    if (mainCharacter && mainCharacter->getAttackFlag()) return;

    // The prey's name and position are still read below, so it has to stay alive until this method
    // returns.
    prey->setDisappearance(nullptr);
    if (mainCharacter) mainCharacter->runAttackAnimation(prey);

    const int count = common::SimFunc::getExpItemEnemyDroppedCount(dropsByRarity(prey->getName()));
    engine::log("アイテムの数:%d", count);
    for (int i = 0; i < count; ++i) {
        ExpItem* item = ExpItem::createItem(false);
        if (!item) continue;
        item->setPosition(prey->getPosition());
        addCollectableItem(item, kDroppedExpItemZ);
    }
    if (menuLayer) menuLayer->adventStartCountDown(common::SimFunc::getEnemySummonsInterval());
    tutorialEvent(2);
}

// --- tutorial ---

void MainGame::tutorialEvent(int event) {
    common::DataManager* data = common::DataManager::getInstance();
    // Events go out only at level 1 and before the first game clear; later calls from touches and
    // taps end here.
    if (data->getMainCharacterLevel() != 1 || data->getTotalGameClear() > 0) return;
    // The node is only a carrier for the notification and is not added to the screen. Its tag
    // holds the event: 0 for the start, 1 for the end of a touch, 2 for a tap on prey.
    engine::Node* node = engine::Node::create();
    node->setName(kTutorialNodeName);
    node->setTag(event);
    engine::NotificationCenter::getInstance()->postNotification(GameNotification::kTutorial, node);
}

void MainGame::tutorialStartEvent(engine::Ref* /*object*/) { tutorialEvent(0); }
