#pragma once
// A contact between two shapes, as handed to EventListenerPhysicsContact.
#include "engine/events/Event.h"

namespace engine {

class PhysicsShape;

class PhysicsContact : public Event {
public:
    enum class EventCode { BEGIN, SEPARATE };
    static constexpr const char* LISTENER_ID = "__physics_contact";

    PhysicsContact(EventCode code, PhysicsShape* a, PhysicsShape* b)
        : Event(Type::PHYSICS_CONTACT), code_(code), shapeA_(a), shapeB_(b) {}
    std::string getListenerId() const override { return LISTENER_ID; }

    EventCode getEventCode() const { return code_; }
    PhysicsShape* getShapeA() const { return shapeA_; }
    PhysicsShape* getShapeB() const { return shapeB_; }
    // For a beginning: true while every listener so far accepted the contact.
    bool isAccepted() const { return accepted_; }
    void refuse() { accepted_ = false; }

private:
    EventCode code_;
    PhysicsShape* shapeA_;
    PhysicsShape* shapeB_;
    bool accepted_ = true;
};

}  // namespace engine
