/*
 * Builds a collectable sprite, moves it to a random spot and ends its life by collection or by
 * timeout. init(bool) prepares the hit area, the optional physics body, the contact listener and
 * the looping animation; onEnter then starts the entrance and the removal timer. A tap and a swipe
 * meet in collect(), which announces the position and removes the item, while the timer leads to
 * updateRemove(), which fades it out without an announcement. The usePhysics flag, fixed in
 * init(bool), picks the direction of the entrance and the lifetime.
 */
#include "GameItems/ExpItem.h"

#include <vector>

#include "GameItems/HitArea.h"
#include "GameNotifications.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Seams.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/physics/EventListenerPhysicsContact.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/ControlButton.h"

namespace {

constexpr const char* kSheet = "ccbResources/MainGame/Menus.plist";
constexpr const char* kSheetPicture = "ccbResources/MainGame/Menus.png";
constexpr const char* kFrames[] = {"ExpItem/exp_item00.png", "ExpItem/exp_item01.png", "ExpItem/exp_item02.png"};
constexpr float kInitialHitSize = 10.0f;
constexpr float kHitScale = 1.5f;
constexpr float kFrameDelay = 0.3f;
constexpr int kContactListenerPriority = 10;
constexpr engine::PhysicsMaterial kMaterial(1.5f, 0.3f, 1.0f);
constexpr uint32_t kContactTestBits = 1;
// Presented items pass through each other: their bodies are kept out of each other's collision
// mask, so the world never makes a contact of two items (the contact test would only refuse it)
// while they still collide with the floor and everything else.
constexpr uint32_t kItemCategoryBits = 1U << 1;
// The target x is draw % 420 + 120, which gives 120 to 539: a draw of 1000 leaves 160 and lands at
// 280.
constexpr uint32_t kEntranceRange = 420;
constexpr int kEntranceLeft = 120;
constexpr float kPresentedRise = 23.0f;
constexpr float kDroppedFall = 55.0f;
constexpr float kHopHeight = 10.0f;
constexpr int kHops = 2;

}  // namespace

ExpItem* ExpItem::createItem(bool physics) {
    auto* item = new (std::nothrow) ExpItem();
    if (item && item->init(physics)) {
        item->autorelease();
        return item;
    }
    // Also reached with a null item, which delete accepts; after a failed init the destructor
    // finds no listener to remove.
    delete item;
    return nullptr;
}

// The plain sprite start, with no hit area, body or contact listener; createItem goes through the
// overload below.
bool ExpItem::init() { return engine::Sprite::init(); }

bool ExpItem::init(bool physics) {
    if (!engine::Sprite::init()) return false;
    engine::log("ExpItem::init");
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet, kSheetPicture);

    // Made with a provisional size, because the sprite has no frame yet; it is resized and centred
    // again once the first frame is set.
    touchButton = HitArea::create(engine::Size(kInitialHitSize, kInitialHitSize), this, &ExpItem::onItem);
    if (!touchButton) return false;
    touchButton->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(touchButton);

    if (engine::SpriteFrame* first = engine::SpriteFrameCache::getInstance()->findSpriteFrame(kFrames[0])) {
        setSpriteFrame(first);
    }
    const engine::Size size = getContentSize();
    // Half as large again as the picture, for easier tapping: a 40 x 40 frame gets a 60 x 60 area
    // centred at 20, 20.
    touchButton->setPreferredSize(engine::Size(size.width * kHitScale, size.height * kHitScale));
    touchButton->setPosition(size.width / 2, size.height / 2);

    usePhysics = physics;
    if (usePhysics) {
        if (engine::PhysicsBody* body = engine::PhysicsBody::createBox(size, kMaterial, engine::Vec2::ZERO)) {
            body->setEnabled(true);
            body->setDynamic(true);
            body->setRotationEnable(true);
            body->setTag(kBodyTag);
            body->setContactTestBitmask(kContactTestBits);
            body->setCategoryBitmask(kItemCategoryBits);
            // All bits but the item's own: category 2 masked with ~2 gives 0, so two items do not
            // collide.
            body->setCollisionBitmask(~kItemCategoryBits);
            setPhysicsBody(body);
        } else {
            // Without its frames the item has no size: it keeps to its entrance and fades in time.
            engine::log("ExpItem: the item has no size; the presented item gets no physics body");
        }
    }

    contactListener = engine::EventListenerPhysicsContact::create();
    contactListener->onContactBegin = [this](engine::PhysicsContact& contact) { return onContactBegin(contact); };
    // The item keeps its own reference, given back in removeContactListener(). A fixed-priority
    // listener is not tied to a node, and its callback holds a bare this, so it has to be
    // unregistered before the item is destroyed.
    contactListener->retain();
    getEventDispatcher()->addEventListenerWithFixedPriority(contactListener, kContactListenerPriority);

    std::vector<engine::SpriteFrame*> frames;
    for (const char* name : kFrames) {
        // Missing frames are skipped and the loop runs with the rest; with all three a cycle takes
        // 0.9 seconds.
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->findSpriteFrame(name)) {
            frames.push_back(frame);
        }
    }
    if (!frames.empty()) {
        runAction(engine::RepeatForever::create(
            engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, kFrameDelay, 1))));
    }
    return true;
}

ExpItem::~ExpItem() { removeContactListener(); }

void ExpItem::removeContactListener() {
    // Called from both onExit and the destructor; the null check makes the second call do nothing,
    // and the destructor covers an item that was never put on the stage.
    if (!contactListener) return;
    getEventDispatcher()->removeEventListener(contactListener);
    contactListener->release();
    contactListener = nullptr;
}

void ExpItem::onEnter() {
    engine::Sprite::onEnter();
    engine::log("ExpItem:: Dialog on enter");
    const int x = static_cast<int>(engine::Random::draw32() % kEntranceRange) + kEntranceLeft;
    // The entrance is measured from the current height, so the item must be positioned before it
    // is added to a running parent. From y = 200 a presented item heads for 223, a dropped one for
    // 145.
    const float y = getPositionY();
    if (usePhysics) {
        engine::log("アイテムの移動先:%d, %d", x, static_cast<int>(y + kPresentedRise));
        runAction(engine::MoveTo::create(kEntranceDuration, engine::Vec2(static_cast<float>(x), y + kPresentedRise)));
        // The timer starts together with the entrance, so the lifetime includes that first second.
        scheduleOnce(&ExpItem::updateRemove, kPresentedLifetime);
    } else {
        // A straight move with two hops on the way: one jump to the target (the engine's MoveTo
        // sets the position outright, so it would flatten a hop run beside it).
        runAction(engine::JumpTo::create(kEntranceDuration, engine::Vec2(static_cast<float>(x), y - kDroppedFall),
                                         kHopHeight, kHops));
        scheduleOnce(&ExpItem::updateRemove, kDroppedLifetime);
    }
}

void ExpItem::onExit() {
    removeContactListener();
    engine::Sprite::onExit();
}

bool ExpItem::onContactBegin(engine::PhysicsContact& contact) const {
    // One shape with the item tag is enough to refuse the contact, whichever side it is on. The
    // test does not look at this particular item, as the listener is not bound to one body.
    for (engine::PhysicsShape* shape : {contact.getShapeA(), contact.getShapeB()}) {
        if (shape && shape->getBody() && shape->getBody()->getTag() == kBodyTag) return false;
    }
    return true;
}

void ExpItem::onItem(engine::Ref* /*sender*/, engine::Control::EventType /*event*/) { collect(); }

bool ExpItem::swipeGet() {
    // An item that is hidden or already off its parent is turned down, so a swipe crossing it
    // again cannot collect it twice.
    if (!isVisible() || !getParent()) return false;
    engine::log("スワイプでゲット");
    // Tagged and hidden before collect(), so whoever receives the notification already sees the
    // item as leaving.
    setTag(kLeavingTag);
    setVisible(false);
    collect();
    return true;
}

void ExpItem::collect() {
    // A separate node carries the position, so the receiver does not depend on the item, which is
    // about to be removed.
    engine::Node* where = engine::Node::create();
    where->setPosition(getPosition());
    engine::NotificationCenter::getInstance()->postNotification(GameNotification::kExpItemGet, where);
    unschedule(&ExpItem::updateRemove);
    // This may release the last reference to the item, so no member may be touched afterwards,
    // here or in the callers.
    removeFromParentAndCleanup(true);
}

void ExpItem::updateRemove(float /*dt*/) {
    setTag(kLeavingTag);
    // Takes the hit area out of play, so a tap during the half-second fade does not collect the
    // item.
    touchButton->setVisible(false);
    runAction(engine::Sequence::create(engine::FadeTo::create(kFadeDuration, 0), engine::RemoveSelf::create(true)));
}

void ExpItem::setExpItemVisible(bool visible) {
    setVisible(visible);
    if (visible) {
        resume();
    } else {
        // Pausing holds the entrance and the frame animation as well as the timer: a dropped item
        // hidden after 12 seconds still has 8 left when it is shown again.
        pause();
    }
}
