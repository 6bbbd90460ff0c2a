/*
 * Logs each callback and passes it on to the handler stored in the matching slot. Handlers can be
 * set or replaced at any time, since the slot is looked at only when the callback runs. The
 * binding tables give the layout names for the menu and animation callbacks; the integer, bool and
 * control event ones have no entry in them.
 */
#include "GameTest/TestScene001.h"

#include "engine/base/Log.h"

namespace Test {

std::span<const common::MemberBinding<TestScene001>> TestScene001::layoutMembers() {
    // Static storage is needed because the returned span only refers to the array.
    static constexpr common::MemberBinding<TestScene001> members[] = {
        common::bindTimelineManager<TestScene001>("mAnimationManager"),
    };
    return members;
}

std::span<const common::MenuHandlerBinding<TestScene001>> TestScene001::layoutMenuHandlers() {
    static constexpr common::MenuHandlerBinding<TestScene001> handlers[] = {
        {"menuSelector", &TestScene001::__menuCallback},
    };
    return handlers;
}

std::span<const common::CallFuncBinding<TestScene001>> TestScene001::layoutCallFuncs() {
    static constexpr common::CallFuncBinding<TestScene001> callbacks[] = {
        {"callbackTest", &TestScene001::__animeCallBack},
    };
    return callbacks;
}

const common::LayoutLogLines& TestScene001::layoutLogLines() {
    static const common::LayoutLogLines lines{.nodeLoaded = "onNodeLoaded"};
    return lines;
}

void TestScene001::completedAnimationSequenceNamed(const char*) { engine::log("completedAnimationSequenceNamed"); }

void TestScene001::__menuCallback(engine::Ref* sender) {
    engine::log("__menuCallback");
    // The call returns false when no handler was set or its target has been freed; the event is
    // then logged and dropped.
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
