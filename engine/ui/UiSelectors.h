#pragma once
// Handler types of the UI controls: menu items call (sender); control buttons call
// (sender, event) for the events they were bound to. Layouts bind both by name.
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/scene/Selectors.h"

namespace engine {

// Bit flags: a handler is bound to one or more events at once.
enum class ControlEvent : uint32_t {
    NONE = 0,
    TOUCH_DOWN = 1u << 0,
    DRAG_INSIDE = 1u << 1,
    DRAG_OUTSIDE = 1u << 2,
    DRAG_ENTER = 1u << 3,
    DRAG_EXIT = 1u << 4,
    TOUCH_UP_INSIDE = 1u << 5,
    TOUCH_UP_OUTSIDE = 1u << 6,
    TOUCH_CANCEL = 1u << 7,
    VALUE_CHANGED = 1u << 8,
};

constexpr ControlEvent operator|(ControlEvent a, ControlEvent b) {
    return static_cast<ControlEvent>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr ControlEvent operator&(ControlEvent a, ControlEvent b) {
    return static_cast<ControlEvent>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool hasEvent(ControlEvent set, ControlEvent event) { return (set & event) != ControlEvent::NONE; }

// A menu item's handler, called with the item; a control's, called with the control and the event.
using MenuMethod = BoundMethod<Ref*>;
using ControlMethod = BoundMethod<Ref*, ControlEvent>;

}  // namespace engine
