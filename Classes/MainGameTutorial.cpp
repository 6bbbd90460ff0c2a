// The main screen's tutorial arrows: each points at one button for a second.
#include "GameItems/HelpArrow.h"
#include "GameItems/MenuButtonLayer.h"
#include "GameItems/MenuLayer.h"
#include "MainGame.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace {

// Rotations in degrees, handed to the arrow as they are.
constexpr float kPointUp = 180.0f;
constexpr float kPointRight = -90.0f;
constexpr float kMenuArrowInset = 50.0f;

}  // namespace

// Adds an arrow that removes itself after kHelpArrowSeconds, so callers neither keep nor delete
// it. Two calls in quick succession show two arrows, each with its own timer.
void MainGame::placeHelpArrow(float degrees, const engine::Vec2& where) {
    common::HelpArrow* arrow = common::HelpArrow::create();
    if (!arrow) return;
    addChild(arrow, kHelpArrowZ);
    arrow->setRotationArrow(degrees);
    arrow->setPosition(where);
    arrow->runAction(
        engine::Sequence::create(engine::DelayTime::create(kHelpArrowSeconds), engine::RemoveSelf::create(true)));
}

void MainGame::pointBelowHeaderButton(engine::Node* target, const char* targetName) {
    if (!target) {
        engine::log("MainGame: the status header has no %s to point at", targetName);
        return;
    }
    const engine::Vec2 at = target->getPosition();
    // The arrow sits one full button height below the button's position: a button at y 900 with
    // height 80 puts it at y 820, pointing up.
    placeHelpArrow(kPointUp, engine::Vec2(at.x, at.y - target->getContentSize().height));
}

void MainGame::tutorialMenuScratchYa() {
    engine::log("MainGame::tutorialMenuScratchYa");
    // A missing header is passed on as a null target, so both cases end in the same log line.
    pointBelowHeaderButton(menuLayer ? menuLayer->getScratchBaseBtn() : nullptr, "scratchBaseBtn");
}

void MainGame::tutorialSeconds10Ya() {
    engine::log("MainGame::tutorialSeconds10Ya");
    pointBelowHeaderButton(menuLayer ? menuLayer->getAdventBase() : nullptr, "adventBase");
}

void MainGame::tutorialMenuYa() {
    engine::log("MainGame::tutorialMenuYa");
    engine::Node* target = menuButtonLayer ? menuButtonLayer->getMenu9Batch() : nullptr;
    if (!target) {
        engine::log("MainGame: the menu buttons have no menu9Batch to point at");
        return;
    }
    // The x comes from the window's right edge and not from the button: a width of 640 gives 590.
    // Only the height follows the button, 50 below its position.
    const float width = engine::Director::getInstance()->getWinSize().width;
    placeHelpArrow(kPointRight, engine::Vec2(width - kMenuArrowInset, target->getPosition().y - kMenuArrowInset));
}
