/*
 * Places short-lived arrows on the main screen beside the control a tutorial step talks about.
 * Each public function fetches its target from the screen's header or menu layer and passes a
 * position to placeArrow, which adds the arrow and lets it remove itself. A missing layer or
 * target is logged and no arrow appears.
 */
#include "GameItems/TutorialArrows.h"

#include "GameItems/HelpArrow.h"
#include "GameItems/MenuButtonLayer.h"
#include "GameItems/MenuLayer.h"
#include "MainGame.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace tutorialarrows {

namespace {

constexpr float kPointUp = 180.0f;
constexpr float kPointRight = -90.0f;
constexpr float kMenuArrowInset = 50.0f;

// Adds a turned arrow at `where` that goes away by itself.
void placeArrow(MainGame& screen, float degrees, const engine::Vec2& where) {
    common::HelpArrow* arrow = common::HelpArrow::create();
    if (!arrow) return;
    screen.addChild(arrow, kArrowZ);
    arrow->setRotationArrow(degrees);
    arrow->setPosition(where);
    arrow->runAction(
        engine::Sequence::create(engine::DelayTime::create(kArrowSeconds), engine::RemoveSelf::create(true)));
}

// Drops the arrow by the target's full height: a target at y 900 with height 80 gives y 820. The
// position is used unconverted, so the target's parent and the screen must share the same
// coordinate space.
void pointBelow(MainGame& screen, engine::Node* target, const char* targetName) {
    if (!target) {
        engine::log("MainGame: the status header has no %s to point at", targetName);
        return;
    }
    const engine::Vec2 at = target->getPosition();
    placeArrow(screen, kPointUp, engine::Vec2(at.x, at.y - target->getContentSize().height));
}

}  // namespace

void tutorialMenuScratchYa(MainGame& screen) {
    engine::log("MainGame::tutorialMenuScratchYa");
    MenuLayer* header = screen.getMenuLayer();
    // A missing header is passed on as a null target, so pointBelow handles both cases with one
    // log line.
    pointBelow(screen, header ? header->getScratchBaseBtn() : nullptr, "scratchBaseBtn");
}

void tutorialSeconds10Ya(MainGame& screen) {
    engine::log("MainGame::tutorialSeconds10Ya");
    MenuLayer* header = screen.getMenuLayer();
    pointBelow(screen, header ? header->getAdventBase() : nullptr, "adventBase");
}

void tutorialMenuYa(MainGame& screen) {
    engine::log("MainGame::tutorialMenuYa");
    MenuButtonLayer* menu = screen.getMenuButtonLayer();
    engine::Node* target = menu ? menu->getMenu9Batch() : nullptr;
    if (!target) {
        engine::log("MainGame: the menu buttons have no menu9Batch to point at");
        return;
    }
    const float width = engine::Director::getInstance()->getWinSize().width;
    // The inset serves twice, from the right window edge and below the target's y. A width of 640
    // puts the arrow at x 590.
    placeArrow(screen, kPointRight, engine::Vec2(width - kMenuArrowInset, target->getPosition().y - kMenuArrowInset));
}

}  // namespace tutorialarrows
