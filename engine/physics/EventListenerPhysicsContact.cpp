/*
 * Turns a physics contact event into a call of one of two optional handlers and carries the begin
 * handler's answer back into the event.
 */
#include "engine/physics/EventListenerPhysicsContact.h"

#include "engine/physics/PhysicsContact.h"

namespace engine {

EventListenerPhysicsContact* EventListenerPhysicsContact::create() {
    return createAutoreleased<EventListenerPhysicsContact>();
}

bool EventListenerPhysicsContact::init() {
    return EventListener::init(Type::PHYSICS_CONTACT, PhysicsContact::LISTENER_ID);
}

EventListenerPhysicsContact* EventListenerPhysicsContact::clone() const {
    EventListenerPhysicsContact* copy = create();
    // Handlers are copied as they stand, so a clone shares whatever they captured by pointer or
    // reference.
    if (copy) {
        copy->onContactBegin = onContactBegin;
        copy->onContactSeparate = onContactSeparate;
    }
    return copy;
}

void EventListenerPhysicsContact::onEvent(Event& event) {
    if (event.getType() != Event::Type::PHYSICS_CONTACT) return;
    auto& contact = static_cast<PhysicsContact&>(event);
    // Without a begin handler the contact stands; a false answer is final, since nothing sets the
    // event back to accepted.
    if (contact.getEventCode() == PhysicsContact::EventCode::BEGIN) {
        // Copies: the handler may remove this listener (and free what it captured).
        if (const auto handler = onContactBegin; handler && !handler(contact)) contact.refuse();
    } else if (const auto handler = onContactSeparate; handler) {
        handler(contact);
    }
}

}  // namespace engine
