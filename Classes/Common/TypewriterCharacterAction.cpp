/*
 * Turns an action number from a script into engine actions on one character. The position at the
 * call counts as home: entrances first put the character outside the picture and travel back to
 * home, while exits travel from home to the outside. Movements and hops share one exit that runs
 * them and hands them back; fades, smoke and the attack run directly and give null.
 */
#include "Common/TypewriterCharacterAction.h"

#include "Common/Character.h"
#include "Common/CommFunc.h"
#include "Common/TypewriterTypes.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"

namespace Typewriter {
namespace {

constexpr float kSmokeX = 0.0f;
constexpr float kSmokeY = 250.0f;
constexpr float kSmokeSpeed = 150.0f;
constexpr float kSmokeScale = 10.0f;
constexpr float kSmokeStop = 0.5f;

// Hangs the smoke emitter on the character, so it goes wherever the character goes. Emission ends
// after 0.5 seconds, well inside the 1.5 second fade that kActionSmoke starts just before. Without
// an emitter that fade still runs on its own.
void addSmoke(common::Character* character) {
    engine::ParticleSystem* smoke = common::CommFunc::getParticleSmoke();
    if (!smoke) return;
    smoke->setPositionType(engine::ParticleSystem::PositionType::GROUPED);
    smoke->setStartColor(engine::Color4F(255.0f, 255.0f, 255.0f, 255.0f));
    smoke->setEndColor(engine::Color4F(255.0f, 255.0f, 255.0f, 0.0f));
    smoke->setSpeed(kSmokeSpeed);
    smoke->setScale(kSmokeScale);
    smoke->setPosition(engine::Vec2(kSmokeX, kSmokeY));
    character->addChild(smoke);
    // The emitter runs the action that holds this lambda, so a strong reference here would make
    // the two keep each other alive until the action ends.
    engine::WeakRef<engine::ParticleSystem> weak(smoke);
    smoke->runAction(engine::Sequence::create(engine::DelayTime::create(kSmokeStop), engine::CallFunc::create([weak] {
                                                  if (engine::ParticleSystem* s = weak.get()) s->stopSystem();
                                              })));
}

}  // namespace

engine::Action* TypewriterCharacterAction::run(common::Character* character, int action, float layerWidth) {
    if (!character) return nullptr;
    // Read before the switch, because the entrances overwrite the position. A character still
    // moving from an earlier action gives its momentary position as home.
    const engine::Vec2 home = character->getPosition();
    const engine::Vec2 offLeft(kOffLeftX, home.y);
    // For a layer 640 wide, the right side uses x 1280 and the left side x -100; both keep the
    // character's height.
    const engine::Vec2 offRight(2.0f * layerWidth, home.y);
    engine::Action* started = nullptr;
    switch (action) {
        case kActionJumpInLeft:
            engine::log("aJumpFlameInLTag L-> ");
            character->setPosition(offLeft);
            started = engine::JumpTo::create(kEntranceDuration, home, kJumpHeight, 3);
            break;
        case kActionJumpOutLeft:
            engine::log("aJumpFlameOutLTag ->L");
            started = engine::JumpTo::create(kEntranceDuration, offLeft, kJumpHeight, 3);
            break;
        case kActionJumpInRight:
            engine::log("aJumpFlameInRTag R-> ");
            character->setPosition(offRight);
            started = engine::JumpTo::create(kEntranceDuration, home, kJumpHeight, 2);
            break;
        case kActionJumpOutRight:
            engine::log("aJumpFlameOutRTag ->R");
            started = engine::JumpTo::create(kEntranceDuration, offRight, kJumpHeight, 3);
            break;
        case kActionMoveInLeft:
            engine::log("aFrameInTag L-> ");
            character->setPosition(offLeft);
            started = engine::MoveTo::create(kEntranceDuration, home);
            break;
        case kActionMoveOutLeft:
            engine::log("aFlameOutTag ->L");
            started = engine::MoveTo::create(kEntranceDuration, offLeft);
            break;
        case kActionMoveInRight:
            engine::log("aFrameInTag R-> ");
            character->setPosition(offRight);
            started = engine::MoveTo::create(kEntranceDuration, home);
            break;
        case kActionMoveOutRight:
            engine::log("aFlameOutTag ->R");
            started = engine::MoveTo::create(kEntranceDuration, offRight);
            break;
        case kActionHop1:
            // A zero offset makes the hop end where it began, so home is unchanged.
            started = engine::JumpBy::create(0.3f, engine::Vec2(0.0f, 0.0f), kJumpHeight, 1);
            break;
        case kActionHop2:
            started = engine::JumpBy::create(0.5f, engine::Vec2(0.0f, 0.0f), kJumpHeight, 2);
            break;
        case kActionHop3:
            started = engine::JumpBy::create(1.0f, engine::Vec2(0.0f, 0.0f), kJumpHeight, 3);
            break;
        case kActionFadeIn:
            engine::log("aFadeInTag ");
            character->playAnimeFadeTo(0.5f, 255.0f);
            break;
        case kActionFadeOut:
            engine::log("aFadeOutTag ");
            character->playAnimeFadeTo(0.5f, 0.0f);
            break;
        case kActionSmoke:
            engine::log("aParticleSmokeTag ");
            character->playAnimeFadeTo(1.5f, 255.0f);
            addSmoke(character);
            break;
        case kActionAttack:
            engine::log("aAttackTag R-> ");
            // Run here and not through started, so the caller gets null and no handle to stop it.
            // At width 640 the dash ends at x 800, just as the fade to 0 completes in the same 0.3
            // seconds.
            character->runAction(engine::MoveTo::create(0.3f, engine::Vec2(1.25f * layerWidth, home.y)));
            character->playAnimeFadeTo(0.3f, 0.0f);
            break;
        case kActionFullColour:
            character->setAnimeOne(12);
            break;
        default:
            break;
    }
    if (started) character->runAction(started);
    return started;
}

}  // namespace Typewriter
