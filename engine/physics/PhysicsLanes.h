#pragma once
// Where each body of a PhysicsWorld lives in Box2D. Internal to engine/physics.
//
// Box2D's broad phase pairs every two overlapping bodies before any filter is asked, so a pile
// of bodies that never touch each other (presented items on one spot) costs the square of its
// size. A dynamic body whose masks meet neither its own kind nor any other dynamic body present
// ("solo") therefore goes to a lane: a Box2D world of its own beside the shared one, holding at
// most SOLO_PER_LANE such bodies and a mirror of every static body, freed once they have all
// left. Everything else lives in the shared world. When a dynamic body arrives (or changes its
// masks) that could touch solo bodies, those move to the shared world, keeping place, speed and
// their reported contacts.
#include <box2d/b2_math.h>

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

class b2Body;
class b2World;
struct b2BodyDef;

namespace engine {

class PhysicsBody;
class PhysicsContactBridge;

class PhysicsLanes {
public:
    static constexpr int SOLO_PER_LANE = 32;

    PhysicsLanes(b2World& shared, PhysicsContactBridge& bridge);
    ~PhysicsLanes();
    PhysicsLanes(const PhysicsLanes&) = delete;
    PhysicsLanes& operator=(const PhysicsLanes&) = delete;

    void setGravity(const b2Vec2& gravity);
    // A body joining the world: its Box2D body is made where it belongs.
    b2Body* add(PhysicsBody& body, const std::vector<RefPtr<PhysicsBody>>& bodies);
    // A body leaving the world: its Box2D body and mirrors are freed.
    void remove(PhysicsBody& body);
    // Kind or masks changed: the body (and any solo body it may now touch) moves where it belongs.
    void update(PhysicsBody& body, const std::vector<RefPtr<PhysicsBody>>& bodies);
    // A static body was moved or enabled: its mirrors follow.
    void mirrorsFollow(const PhysicsBody& body);
    // One fixed step of every lane.
    void step(float seconds, int velocityIterations, int positionIterations);
    // Frees the lanes whose solo bodies have all left (only between steps).
    void dropEmptyLanes();

private:
    using Signature = std::tuple<uint32_t, uint32_t, uint32_t>;  // category, collision, contact test
    struct Counted {
        Signature signature;
        bool solo = false;
    };
    struct Lane {
        std::unique_ptr<b2World> world;
        int solo = 0;
        std::unordered_map<const PhysicsBody*, b2Body*> mirrors;
    };

    static Signature signatureOf(const PhysicsBody& body);
    static bool mayTouch(const Signature& a, const Signature& b);
    bool soloEligible(const Signature& signature) const;
    void count(const PhysicsBody& body);
    void uncount(const PhysicsBody& body);
    Lane* laneOf(const PhysicsBody& body);
    Lane& laneWithRoom();
    void moveTo(PhysicsBody& body, b2World& to);
    void mirrorIn(Lane& lane, const PhysicsBody& body);
    void dropMirrors(const PhysicsBody& body);
    void sendTouchingToShared(const Signature& signature, const std::vector<RefPtr<PhysicsBody>>& bodies);

    b2World& shared_;
    PhysicsContactBridge& bridge_;
    b2Vec2 gravity_{0.0f, 0.0f};
    std::vector<std::unique_ptr<Lane>> lanes_;
    std::unordered_map<const b2World*, Lane*> laneByWorld_;
    std::vector<const PhysicsBody*> statics_;
    std::unordered_map<const PhysicsBody*, Counted> counted_;
    std::map<Signature, int> dynamicSignatures_;  // every dynamic body's
    std::map<Signature, int> soloSignatures_;     // those living in lanes
};

// A Box2D body for `body` in `world`, with its shapes, from `def` (user data and fixtures are set here).
b2Body* makeB2Body(b2World& world, const PhysicsBody& body, const b2BodyDef& def);

}  // namespace engine
