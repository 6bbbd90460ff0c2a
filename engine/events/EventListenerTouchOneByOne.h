#pragma once
// Touches one at a time: began answers whether the listener claims the touch; only a
// claiming listener gets that touch's moved, ended and cancelled events. A swallowing claim
// hides the touch from every later listener.
#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/EventListener.h"

namespace engine {

class Touch;

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    bool init();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    bool checkAvailable() const override;
    EventListenerTouchOneByOne* clone() const override;

    // Touches this listener claimed and still follows.
    bool hasClaimed(const Touch* touch) const;
    void addClaim(Touch* touch);
    void dropClaim(const Touch* touch);

private:
    bool swallow_ = false;
    std::vector<RefPtr<Touch>> claimed_;
};

}  // namespace engine
