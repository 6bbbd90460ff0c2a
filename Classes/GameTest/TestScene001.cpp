/*
 * Connects a loaded layout to handlers that other code sets. The resolve methods turn names found
 * in the layout into member functions, and onAssignMember takes over the timeline manager. The
 * callbacks log, then call the handler in their slot, or log that there is none.
 */
#include "GameTest/TestScene001.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/layout/MemberBinding.h"

namespace Test {

namespace {

// The null test comes first because strcmp must not be given a null pointer.
bool named(const char* name, const char* wanted) { return name && std::strcmp(name, wanted) == 0; }

}  // namespace

TestScene001::~TestScene001() { animationManager_.reset(); }

bool TestScene001::init() { return Node::init(); }

// A name is answered only when it is asked of this very node; any other target or name gives null.
engine::SEL_MenuHandler TestScene001::onResolveMenuSelector(engine::Ref* target, const char* selectorName) {
    if (target == this && named(selectorName, "menuSelector")) return menu_selector(TestScene001::__menuCallback);
    return nullptr;
}

// No control name is known here, so __controlEventCallback is reached only by a direct call.
engine::SEL_ControlHandler TestScene001::onResolveControlSelector(engine::Ref*, const char*) { return nullptr; }

engine::SEL_CallFuncN TestScene001::onResolveCallFuncSelector(engine::Ref* target, const char* selectorName) {
    if (target == this && named(selectorName, "callbackTest")) return callfuncN_selector(TestScene001::__animeCallBack);
    return nullptr;
}

// False means the name is not handled here. True is returned even when the manager is missing or
// of another kind, since the name was recognised and the mismatch has been reported.
bool TestScene001::onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) {
    if (target != this || !named(memberName, "mAnimationManager")) return false;
    // A layout keeps its timeline manager as the user object of its root.
    auto* manager = node ? dynamic_cast<engine::TimelineManager*>(node->getUserObject()) : nullptr;
    if (manager)
        setAnimationManager(manager);
    else
        engine::reportWrongMemberKind(memberName, "Classes/GameTest/TestScene001");
    return true;
}

// Becoming the delegate is what brings completedAnimationSequenceNamed to this node. Null just
// drops the held manager.
void TestScene001::setAnimationManager(engine::TimelineManager* manager) {
    animationManager_ = manager;
    if (manager) manager->setDelegate(this);
}

void TestScene001::onNodeLoaded(engine::Node*, engine::NodeLoader*) { engine::log("onNodeLoaded"); }

void TestScene001::completedAnimationSequenceNamed(const char*) { engine::log("completedAnimationSequenceNamed"); }

void TestScene001::__menuCallback(engine::Ref* sender) {
    engine::log("__menuCallback");
    if (!menu_.call(sender)) engine::log("__menuCallback:: non _handler");
}

void TestScene001::__animeCallBack(engine::Node* node) {
    engine::log("__animeCallBack");
    if (!anime_.call(node)) engine::log("__animeCallBack:: non _handler");
}

void TestScene001::__integerCallback(int value) {
    engine::log("__integerCallback");
    if (!integer_.call(value)) engine::log("__integerCallback:: non _handler");
}

void TestScene001::__boolCallBack(bool value) {
    engine::log("__boolCallBack");
    if (!bool_.call(value)) engine::log("__boolCallBack:: non _handler");
}

void TestScene001::__controlEventCallback(engine::Ref* sender, engine::ControlEvent event) {
    engine::log("__controlEventCallback");
    if (!event_.call(sender, event)) engine::log("__controlEventCallback:: non _handler");
}

}  // namespace Test
