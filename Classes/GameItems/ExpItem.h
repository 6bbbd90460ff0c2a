#pragma once
// The EXP token a vanished prey drops (it hops away from the prey) or a present hands out (a
// physics body that falls onto the main screen's floor). A tap or a swipe collects it, which
// posts "sim_exp_item_get"; an item left alone fades away after 20 (dropped) or 15 (presented)
// seconds.
#include "engine/render/SpriteFrame.h"  // the sprite's frame and texture handles
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Control.h"

namespace engine {
class ControlButton;
class EventListenerPhysicsContact;
class PhysicsContact;
}  // namespace engine

class ExpItem : public engine::Sprite {
public:
    // The main screen's tags: collectable, and collected or leaving.
    static constexpr int kCollectableTag = 5;
    static constexpr int kLeavingTag = 6;
    static constexpr int kBodyTag = 100;
    static constexpr float kDroppedLifetime = 20.0f;
    static constexpr float kPresentedLifetime = 15.0f;
    static constexpr float kEntranceDuration = 1.0f;
    static constexpr float kFadeDuration = 0.5f;

    // Null when the item cannot be built.
    static ExpItem* createItem(bool physics);
    bool init() override;
    bool init(bool physics);
    ~ExpItem() override;
    void onEnter() override;
    void onExit() override;

    // The hit area's handler.
    void onItem(engine::Ref* sender, engine::Control::EventType event);
    // Collection by a swipe: true when the item was collected (it is then tag 6 and gone);
    // a hidden item is not collected.
    bool swipeGet();
    // The fade-out and removal of an item nobody collected.
    void updateRemove(float dt);
    // Hides and pauses the item, or shows and resumes it (its removal timer stands still meanwhile).
    void setExpItemVisible(bool visible);
    // Presented items pass through each other: a contact with an item body is refused.
    bool onContactBegin(engine::PhysicsContact& contact) const;

    bool isUsingPhysics() const { return usePhysics; }
    engine::ControlButton* getTouchButton() const { return touchButton; }

private:
    void collect();
    void removeContactListener();

    bool usePhysics = false;
    engine::ControlButton* touchButton = nullptr;
    engine::EventListenerPhysicsContact* contactListener = nullptr;
};
