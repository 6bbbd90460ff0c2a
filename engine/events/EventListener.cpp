/*
 * Stores the type and id by which the dispatcher picks listeners.
 */
#include "engine/events/EventListener.h"

namespace engine {

bool EventListener::init(Type type, const std::string& listenerId) {
    type_ = type;
    listenerId_ = listenerId;
    return true;
}

}  // namespace engine
