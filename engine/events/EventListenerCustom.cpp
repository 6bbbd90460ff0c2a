/*
 * Uses the event name as the listener id, so the dispatcher's id match alone selects the events
 * that reach the stored function.
 */
#include "engine/events/EventListenerCustom.h"

#include "engine/events/Event.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 const std::function<void(EventCustom*)>& callback) {
    return createAutoreleased<EventListenerCustom>(eventName, callback);
}

bool EventListenerCustom::init(const std::string& eventName, const std::function<void(EventCustom*)>& callback) {
    callback_ = callback;
    return EventListener::init(Type::CUSTOM, eventName);
}

EventListenerCustom* EventListenerCustom::clone() const { return create(getListenerId(), callback_); }

void EventListenerCustom::onEvent(Event& event) {
    if (event.getType() != Event::Type::CUSTOM || !callback_) return;
    // Running a copy keeps the function intact if the callback calls init and so replaces
    // callback_.
    const auto callback = callback_;
    callback(static_cast<EventCustom*>(&event));
}

}  // namespace engine
