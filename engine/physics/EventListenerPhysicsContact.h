#pragma once
// Hears the contacts of the running scene's physics world. Register it with the event
// dispatcher, usually at a fixed priority. Every listener sees every reported contact; the
// contact is refused when any onContactBegin answers false.
#include <functional>

#include "engine/events/EventListener.h"

namespace engine {

class PhysicsContact;

class EventListenerPhysicsContact : public EventListener {
public:
    static EventListenerPhysicsContact* create();
    bool init();

    // Answer false to let the two bodies pass through each other.
    std::function<bool(PhysicsContact&)> onContactBegin;
    std::function<void(PhysicsContact&)> onContactSeparate;

    bool checkAvailable() const override { return true; }
    EventListenerPhysicsContact* clone() const override;
    void onEvent(Event& event) override;
};

}  // namespace engine
