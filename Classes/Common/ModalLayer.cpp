/*
 * Gives dialogs a shared life on the stage: hearing touches, being placed in the scene, opening
 * with a fade and leaving again. The touch listener made in init is kept until onExit, which
 * removes it and then runs the leave-stage handler, if one is set. show and showPriority only
 * attach the dialog. The openings are separate actions, which the create functions build and
 * runOpening starts once it has set the frame's starting scale and opacity. The rest of the game
 * hears of a finished standard opening, or of a hide with a name, through NotificationCenter.
 */
#include "Common/ModalLayer.h"

#include <cstdint>

#include "Common/CommFunc.h"
#include "Host/AdManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Seams.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

void postDialogOpen() { engine::NotificationCenter::getInstance()->postNotification(ModalLayer::kDialogOpenNotice); }

}  // namespace

ModalLayer::~ModalLayer() = default;

bool ModalLayer::init() {
    if (!engine::Layer::init()) return false;
    engine::log("ModalLayer::init");
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The callbacks go through the virtual handlers so that a dialog's overrides hear them.
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    listener->setSwallowTouches(true);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    // The counted reference keeps the listener valid for the removal in onExit.
    touchListener_ = listener;
    return true;
}

void ModalLayer::onEnter() {
    engine::log("ModalLayer:: Dialog on enter");
    engine::Layer::onEnter();
}

void ModalLayer::onExit() {
    // init adds the listener and onEnter does not add it again, so a dialog has none once it has
    // left the stage. Clearing the pointer lets a second onExit skip the removal.
    if (touchListener_) {
        getEventDispatcher()->removeEventListener(touchListener_.get());
        touchListener_.reset();
    }
    engine::log("ModalLayer:: Dialog on exit");
    engine::Layer::onExit();
    if (leaveStageHandler_) {
        // Taken out first, so that it runs once.
        const std::function<void()> handler = std::move(leaveStageHandler_);
        // A moved-from std::function has an unspecified value, hence the explicit null. It is
        // cleared before the call, so a handler that sets a new leave-stage handler does not have
        // it wiped here.
        leaveStageHandler_ = nullptr;
        handler();
    }
}

bool ModalLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    engine::log("ModalLayer::onTouchBegan");
    return false;
}

void ModalLayer::onTouchMoved(engine::Touch*, engine::Event*) { engine::log("ModalLayer::onTouchMoved"); }

void ModalLayer::onTouchEnded(engine::Touch*, engine::Event*) {}

void ModalLayer::onTouchCancelled(engine::Touch*, engine::Event*) { engine::log("ModalLayer::onTouchCancelled"); }

void ModalLayer::show() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Each lookup passes a null on, so a missing scene, main screen or container all end in the
    // one test below.
    engine::Node* mainGame = scene ? scene->getChildByTag(kMainGameTag) : nullptr;
    engine::Node* container = mainGame ? mainGame->getChildByTag(kDialogContainerTag) : nullptr;
    if (!container) {
        engine::log("ModalLayer::show: no dialog container on the stage; the dialog is not shown");
        return;
    }
    container->addChild(this, 0);
}

void ModalLayer::showPriority() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        engine::log("ModalLayer::showPriority: no running scene; the dialog is not shown");
        return;
    }
    scene->addChild(this, kPriorityZOrder);
}

void ModalLayer::hide() { removeFromParentAndCleanup(true); }

void ModalLayer::hide(const char* name) {
    // The dialog is usually freed by hide(), and the name may live inside it.
    const std::string notice = name ? name : "";
    // The qualified call bypasses a subclass's override of hide(), so an override that itself
    // calls hide(name) cannot recurse. The leave-stage handler runs during this removal, before
    // the notice is posted.
    ModalLayer::hide();
    if (!notice.empty()) engine::NotificationCenter::getInstance()->postNotification(notice);
}

engine::FiniteTimeAction* ModalLayer::createFadeInSpawn() {
    return engine::Spawn::create(engine::ScaleTo::create(kOpeningSeconds, 1.0f),
                                 engine::FadeTo::create(kOpeningSeconds, 255));
}

engine::FiniteTimeAction* ModalLayer::createFadeInAction() {
    return engine::Sequence::create(createFadeInSpawn(), engine::CallFunc::create(postDialogOpen));
}

engine::FiniteTimeAction* ModalLayer::createFadeInShowAdAction(const std::string& placement) {
    engine::FiniteTimeAction* spawn = createFadeInSpawn();
    const int frequency = Ads::AdManager::getFrequency(placement);
    // The draw lies in 1 to 100 and the interstitial is chosen when it is not above the frequency:
    // with 30, draws 1 to 30 show it; with 0 none do, and with 100 all do.
    const int draw = static_cast<int>(engine::Random::draw32() % 100u + 1u);
    engine::log("乱数:%d, 確率%d％", draw, frequency);
    const int steps = static_cast<int>(2u + (engine::Random::draw32() & 1u));
    // The pause is two or three tenths of a second plus a tenth of this fraction: steps 2 and
    // fraction 0.5 give 0.2 + 0.05 = 0.25 seconds.
    const float fraction = common::CommFunc::getRandomDecimalFraction();
    // Single precision, as the pause has always been computed.
    const float pause = fraction / 10.0f + static_cast<float>(steps) / 10.0f;
    engine::log("全画面表示時間:%f", static_cast<double>(pause));
    if (draw > frequency) {
        return engine::Sequence::create(spawn, engine::CallFunc::create(postDialogOpen));
    }
    // The placement is captured by value because the step runs after this function has returned,
    // when the caller's string may be gone.
    return engine::Sequence::create(spawn, engine::DelayTime::create(pause), engine::CallFunc::create([placement] {
                                        Ads::AdManager::showAllScreenImage(placement);
                                        postDialogOpen();
                                    }));
}

engine::FiniteTimeAction* ModalLayer::createOwnFadeInAction(const std::function<void()>& then) {
    if (!then) return createFadeInSpawn();
    return engine::Sequence::create(createFadeInSpawn(), engine::CallFunc::create(then));
}

void ModalLayer::runOpening(engine::Node* frame, engine::FiniteTimeAction* opening) {
    if (!frame) {
        // What follows an opening (the notice, the interstitial, becoming closable) must still happen.
        engine::log("ModalLayer::runOpening: the dialog has no frame; the opening runs on the dialog itself");
        frame = this;
    }
    // Without the cascade only the frame itself would fade, and its children would be visible from
    // the start.
    common::CommFunc::setCascadeOpacity(frame);
    // These are the starting values that the spawn animates away from, so they must be set before
    // the action runs. With a null opening the frame stays at them, that is, invisible.
    frame->setScale(0.9f);
    frame->setOpacity(0);
    if (opening) frame->runAction(opening);
}
