#include "Common/PopupBase.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"

namespace common {

PopupBase* PopupBase::create(int priority, float width, float height, float x, float y) {
    engine::log("PopupBase::create");
    return engine::createAutoreleased<PopupBase>(priority, width, height, x, y);
}

PopupBase::~PopupBase() { engine::log("PopupBase::~PopupBase"); }

bool PopupBase::init(int priority) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    return init(priority, window.width, window.height, 0.0f, 0.0f);
}

bool PopupBase::init(int priority, float width, float height) { return init(priority, width, height, 0.0f, 0.0f); }

bool PopupBase::init(int priority, float width, float height, float x, float y) {
    if (!engine::LayerColor::init()) return false;
    engine::log("PopupBase::init priority[%d]", priority);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    listener->setSwallowTouches(true);
    // Served in drawing order like a dialog's listener; the priority only reaches the log.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    touchListener_ = listener;

    if (!initWithColor(engine::Color4B(0, 0, 0, 0), width, height)) return false;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    setPosition(engine::Vec2(x, window.height - y));
    return true;
}

void PopupBase::onEnter() {
    engine::log("PopupBase::onEnter");
    engine::LayerColor::onEnter();
}

void PopupBase::onEnterTransitionDidFinish() {
    engine::log("PopupBase::onEnterTransitionDidFinish");
    engine::LayerColor::onEnterTransitionDidFinish();
}

void PopupBase::onExit() {
    engine::log("PopupBase::onExit");
    if (touchListener_) {
        getEventDispatcher()->removeEventListener(touchListener_.get());
        touchListener_.reset();
    }
    // hide() has called the close callback by now; a kept target must not outlive the stage,
    // where it could be an ancestor that in turn keeps this popup.
    open_.releaseHold();
    close_.releaseHold();
    began_.releaseHold();
    engine::LayerColor::onExit();
}

bool PopupBase::onTouchBegan(engine::Touch*, engine::Event*) {
    engine::log("PopupBase::onTouchBegan");
    began_.call(this);
    touchBegan(true);
    return true;
}

void PopupBase::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::log("PopupBase::onTouchEnded");
    touchEnded(true);
}

void PopupBase::touchBegan(bool) {}

void PopupBase::touchEnded(bool) {}

void PopupBase::show() {
    engine::log("PopupBase::show");
    open_.call(this, "__callBackOpen");
}

void PopupBase::hide() {
    engine::log("PopupBase::hide");
    // The close callback may be the last holder's own code; keep the popup for the removal.
    engine::RefPtr<PopupBase> keepAlive(this);
    close_.call(this, "__callBackClose");
    removeFromParentAndCleanup(true);
}

}  // namespace common
