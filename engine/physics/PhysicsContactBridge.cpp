#include "engine/physics/PhysicsContactBridge.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/events/EventDispatcher.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Director.h"

namespace engine {

// Box2D keeps user data as an integer; it holds the shape pointer set when the fixture was made.
PhysicsShape* shapeOf(b2Fixture* fixture) {
    return reinterpret_cast<PhysicsShape*>(fixture->GetUserData().pointer);  // NOLINT(performance-no-int-to-ptr)
}

bool PhysicsContactBridge::collides(const PhysicsBody& a, const PhysicsBody& b) {
    // Both directions must hold: category 1 with mask 2 meets category 2 with mask 1, but give the
    // second body mask 2 and 1 & 2 is 0, so they pass.
    return (a.getCategoryBitmask() & b.getCollisionBitmask()) != 0 &&
           (b.getCategoryBitmask() & a.getCollisionBitmask()) != 0;
}

bool PhysicsContactBridge::reports(const PhysicsBody& a, const PhysicsBody& b) {
    return (a.getCategoryBitmask() & b.getContactTestBitmask()) != 0 &&
           (b.getCategoryBitmask() & a.getContactTestBitmask()) != 0;
}

bool PhysicsContactBridge::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const PhysicsShape* a = shapeOf(fixtureA);
    const PhysicsShape* b = shapeOf(fixtureB);
    // Box2D asks before it creates a contact, so a pair turned down here never reaches
    // BeginContact(), whatever the contact-test masks say.
    if (!a || !b || !a->getBody() || !b->getBody()) return false;
    return collides(*a->getBody(), *b->getBody());
}

void PhysicsContactBridge::BeginContact(b2Contact* contact) {
    if (silenced_) return;
    PhysicsShape* a = shapeOf(contact->GetFixtureA());
    PhysicsShape* b = shapeOf(contact->GetFixtureB());
    PhysicsBody* bodyA = a ? a->getBody() : nullptr;
    PhysicsBody* bodyB = b ? b->getBody() : nullptr;
    if (!bodyA || !bodyB || !reports(*bodyA, *bodyB)) return;
    // A body on its way out of the world no longer takes part.
    if (world_.isPendingRemoval(bodyA) || world_.isPendingRemoval(bodyB)) return;

    // Entered before the listeners are asked, so a refused contact still gets its separation
    // event.
    reported_.insert(contact);
    PhysicsContact event(PhysicsContact::EventCode::BEGIN, a, b);
    // The shapes stay alive for the call even when a listener removes their nodes.
    RefPtr<PhysicsShape> keepA(a), keepB(b);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    if (!event.isAccepted()) {
        refused_.insert(contact);
        contact->SetEnabled(false);
    }
}

void PhysicsContactBridge::EndContact(b2Contact* contact) {
    // Box2D reuses contact memory; an address left behind would disable an unrelated later
    // contact.
    refused_.erase(contact);
    // The erase stands first so that the record goes even when no event is sent, as when a body is
    // destroyed between steps.
    if (reported_.erase(contact) == 0 || silenced_ || !world_.isStepping()) return;
    PhysicsShape* a = shapeOf(contact->GetFixtureA());
    PhysicsShape* b = shapeOf(contact->GetFixtureB());
    if (!a || !b) return;
    PhysicsContact event(PhysicsContact::EventCode::SEPARATE, a, b);
    RefPtr<PhysicsShape> keepA(a), keepB(b);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void PhysicsContactBridge::PreSolve(b2Contact* contact, const b2Manifold*) {
    // Box2D enables every contact again before each step.
    if (refused_.count(contact)) contact->SetEnabled(false);
}

}  // namespace engine
