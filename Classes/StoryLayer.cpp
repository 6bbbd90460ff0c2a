/*
 * Paces a story with one gate: running a timeline shuts it, a completed timeline opens it, and a
 * touch that begins while it is open ends in advance(), which the derived scene supplies.
 * initStoryLayer has to succeed before the layer is entered, because onEnter registers the
 * listener made there.
 */
#include "StoryLayer.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/Label.h"
#include "engine/scene/Types.h"

StoryLayer::~StoryLayer() {
    // The listener's lambdas hold a bare `this`, so the dispatcher must let go of it before the
    // layer is gone. After a normal onExit the flag turns this call into a no-op.
    removeTouchListener();
    if (mTouchListener) mTouchListener->release();
    if (mAnimationManager) mAnimationManager->release();
}

bool StoryLayer::initStoryLayer() {
    if (!engine::Layer::init()) return false;
    mTouchListener = engine::EventListenerTouchOneByOne::create();
    // Balanced by the release in the destructor, so one listener serves every entry and exit.
    mTouchListener->retain();
    mTouchListener->setSwallowTouches(false);
    mTouchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    mTouchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    return true;
}

void StoryLayer::onEnter() {
    engine::Layer::onEnter();
    if (mTouchListener && !mListenerRegistered) {
        getEventDispatcher()->addEventListenerWithFixedPriority(mTouchListener, kTouchPriority);
        mListenerRegistered = true;
    }
}

void StoryLayer::onExit() {
    removeTouchListener();
    engine::Layer::onExit();
}

void StoryLayer::removeTouchListener() {
    if (!mListenerRegistered) return;
    getEventDispatcher()->removeEventListener(mTouchListener);
    mListenerRegistered = false;
}

bool StoryLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    engine::log("%s::onTouchBegan", mClassName);
    // False refuses the touch, and no onTouchEnded follows for it. The gate is read only here: a
    // touch that began while it was open still advances the story if the gate shuts before the
    // finger lifts.
    return mTouchGate;
}

void StoryLayer::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::log("%s::onTouchEnded", mClassName);
    advance();
}

void StoryLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) { engine::log("%s::onNodeLoaded", mClassName); }

engine::SEL_MenuHandler StoryLayer::onResolveMenuSelector(engine::Ref*, const char* selectorName) {
    engine::log("%s::onResolveMenuSelector %s", mClassName, selectorName);
    return nullptr;
}

engine::SEL_ControlHandler StoryLayer::onResolveControlSelector(engine::Ref*, const char* selectorName) {
    engine::log("%s::onResolveControlSelector %s", mClassName, selectorName);
    return nullptr;
}

void StoryLayer::completedAnimationSequenceNamed(const char*) { mTouchGate = true; }

void StoryLayer::setAnimationManager(engine::TimelineManager* manager) {
    // Retaining first matters when the manager already held is passed again: its count goes up and
    // then down, instead of perhaps reaching zero in between.
    if (manager) manager->retain();
    if (mAnimationManager) mAnimationManager->release();
    mAnimationManager = manager;
    if (mAnimationManager) mAnimationManager->setDelegate(this);
}

void StoryLayer::runLayoutAnime(const char* name) {
    if (!mAnimationManager || !mAnimationManager->hasSequence(name)) {
        engine::log("%s::runLayoutAnime: no timeline \"%s\"; the next touch is taken at once", mClassName, name);
        mTouchGate = true;
        return;
    }
    // Shut before the run, so that a timeline completing inside the call below leaves the gate
    // open; the other order would shut it with no completion to come.
    mTouchGate = false;
    mAnimationManager->runAnimationsForSequenceNamed(name);
}

void StoryLayer::formatLabel(engine::Label* label) {
    if (!label) return;
    label->setLineHeight(kLabelLineHeight);
    label->setWidth(kLabelWidth);
    label->setAlignment(engine::TextHAlignment::CENTER);
    label->setColor(engine::Color3B::BLACK);
}

void StoryLayer::showText(engine::Label* label, const std::string& text) const {
    if (!label) {
        engine::log("%s::setText: the layout gave no label for \"%s\"", mClassName, text.c_str());
        return;
    }
    label->setString(text);
}
