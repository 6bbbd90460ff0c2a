/*
 * Paces a story scene with one flag, mTouchGate. runLayoutAnime() closes it, the completed
 * timeline opens it, and onTouchBegan() returns it, so a touch begun while it is closed never
 * reaches onTouchEnded() and advance(). initStoryLayer() must have succeeded before onEnter(),
 * which otherwise has no listener to register.
 */
#include "StoryLayer.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/Label.h"
#include "engine/scene/Types.h"

// The listener's callbacks hold a bare `this`, so it must not stay registered beyond the layer's
// life.
StoryLayer::~StoryLayer() { removeTouchListener(); }

bool StoryLayer::initStoryLayer() {
    if (!engine::Layer::init()) return false;
    mTouchListener = engine::EventListenerTouchOneByOne::create();
    mTouchListener->setSwallowTouches(false);
    mTouchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    mTouchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    return true;
}

void StoryLayer::onEnter() {
    engine::Layer::onEnter();
    // The flag pairs each registration with one removal, so entering twice adds no second listener
    // and the destructor can follow onExit() without removing again.
    if (mTouchListener && !mListenerRegistered) {
        getEventDispatcher()->addEventListenerWithFixedPriority(mTouchListener.get(), kTouchPriority);
        mListenerRegistered = true;
    }
}

void StoryLayer::onExit() {
    removeTouchListener();
    engine::Layer::onExit();
}

void StoryLayer::removeTouchListener() {
    if (!mListenerRegistered) return;
    getEventDispatcher()->removeEventListener(mTouchListener.get());
    mListenerRegistered = false;
}

bool StoryLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    engine::log("%s::onTouchBegan", mClassName);
    return mTouchGate;
}

void StoryLayer::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::log("%s::onTouchEnded", mClassName);
    advance();
}

void StoryLayer::completedAnimationSequenceNamed(const char*) { mTouchGate = true; }

void StoryLayer::runLayoutAnime(const char* name) {
    engine::TimelineManager* manager = getAnimationManager();
    if (!manager || !manager->hasSequence(name)) {
        engine::log("%s::runLayoutAnime: no timeline \"%s\"; the next touch is taken at once", mClassName, name);
        mTouchGate = true;
        return;
    }
    // Closed before the start, so that a completion reported during the call is not overwritten.
    mTouchGate = false;
    manager->runAnimationsForSequenceNamed(name);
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
