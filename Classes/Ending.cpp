#include "Ending.h"

#include "engine/base/Log.h"

// First cut: the scene is empty until the endings' steps land.
engine::Scene* Ending::createScene(int ending, bool showRestart) {
    engine::log("Ending::createScene(%d, %d)", ending, showRestart ? 1 : 0);
    return engine::Scene::create();
}

Ending::~Ending() {
    if (mAnimationManager) mAnimationManager->release();
}

bool Ending::init() {
    if (!engine::Layer::init()) return false;
    engine::log("Ending::init");
    return true;
}

void Ending::onEnter() { engine::Layer::onEnter(); }
void Ending::onEnterTransitionDidFinish() { engine::Layer::onEnterTransitionDidFinish(); }
void Ending::onExit() { engine::Layer::onExit(); }

bool Ending::onTouchBegan(engine::Touch*, engine::Event*) { return mTouchGate; }
void Ending::onTouchEnded(engine::Touch*, engine::Event*) {}

bool Ending::onAssignMember(engine::Ref*, const char*, engine::Node*) { return false; }
void Ending::onNodeLoaded(engine::Node*, engine::NodeLoader*) {}
engine::SEL_MenuHandler Ending::onResolveMenuSelector(engine::Ref*, const char*) { return nullptr; }
engine::SEL_ControlHandler Ending::onResolveControlSelector(engine::Ref*, const char*) { return nullptr; }
void Ending::completedAnimationSequenceNamed(const char*) { mTouchGate = true; }

void Ending::setAnimationManager(engine::TimelineManager* manager) {
    if (manager) manager->retain();
    if (mAnimationManager) mAnimationManager->release();
    mAnimationManager = manager;
    if (mAnimationManager) mAnimationManager->setDelegate(this);
}

void Ending::runLayoutAnime(const char*) { mTouchGate = false; }
void Ending::setText(const std::string&, bool) {}
void Ending::EndingA(int) {}
void Ending::EndingB(int) {}
void Ending::EndingC(int) {}
void Ending::EndingD(int) {}
