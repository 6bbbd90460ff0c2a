/*
 * Holds the four touch callbacks and the list of claimed touches that the dispatcher fills on
 * began and empties on ended or cancelled.
 */
#include "engine/events/EventListenerTouchOneByOne.h"

#include <algorithm>

#include "engine/events/Event.h"
#include "engine/events/Touch.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAutoreleased<EventListenerTouchOneByOne>();
}

bool EventListenerTouchOneByOne::init() { return EventListener::init(Type::TOUCH_ONE_BY_ONE, EventTouch::LISTENER_ID); }

// Began is the one required callback, since without it no touch could ever be claimed.
bool EventListenerTouchOneByOne::checkAvailable() const { return static_cast<bool>(onTouchBegan); }

// Copies callbacks and the swallow setting, but not claims or registration; the copy starts
// unregistered and enabled.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
    auto* copy = create();
    if (!copy) return nullptr;
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    copy->swallow_ = swallow_;
    return copy;
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    return std::any_of(claimed_.begin(), claimed_.end(), [&](const RefPtr<Touch>& t) { return t.get() == touch; });
}

// Claims retain the touch, and a repeated claim adds no second entry.
void EventListenerTouchOneByOne::addClaim(Touch* touch) {
    if (!hasClaimed(touch)) claimed_.emplace_back(touch);
}

void EventListenerTouchOneByOne::dropClaim(const Touch* touch) {
    std::erase_if(claimed_, [&](const RefPtr<Touch>& t) { return t.get() == touch; });
}

}  // namespace engine
