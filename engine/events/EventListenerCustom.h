/*
 * Pairs an event name, kept as the inherited listener id, with a callback. The callback must not
 * be empty: checkAvailable would then be false and the dispatcher would refuse the listener.
 */
#pragma once
// Calls a function for each custom event of one name.
#include <functional>
#include <string>

#include "engine/events/EventListener.h"

namespace engine {

class EventCustom;

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName, const std::function<void(EventCustom*)>& callback);
    bool init(const std::string& eventName, const std::function<void(EventCustom*)>& callback);

    bool checkAvailable() const override { return static_cast<bool>(callback_); }
    EventListenerCustom* clone() const override;
    void onEvent(Event& event) override;

private:
    std::function<void(EventCustom*)> callback_;
};

}  // namespace engine
