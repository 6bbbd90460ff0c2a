/*
 * Builds a button in a fixed order: the background first, then the button on it, and the size,
 * zoom and handler only once the button is known to exist.
 */
#include "GameItems/HitArea.h"

#include "engine/base/Log.h"
#include "engine/ui/Scale9Sprite.h"

namespace HitArea {

engine::ControlButton* create(const engine::Size& preferredSize, const engine::ControlMethod& onTap) {
    engine::ui::Scale9Sprite* background = engine::ui::Scale9Sprite::create("ccbResources/spacer.png");
    engine::ControlButton* button = engine::ControlButton::create(background);
    if (!button) {
        engine::log("HitArea::create: the tap area could not be made");
        return nullptr;
    }
    // The caller's size sets the area to tap, whatever the spacer picture measures.
    button->setPreferredSize(preferredSize);
    button->setZoomOnTouchDown(true);
    button->addTargetWithActionForControlEvents(onTap, engine::Control::EventType::TOUCH_UP_INSIDE);
    return button;
}

}  // namespace HitArea
