#pragma once
// The transparent tap area of a prey or an EXP item: a control button over a nine-slice of
// "ccbResources/spacer.png" that zooms while pressed and calls its handler on touch-up-inside
// only.
#include "engine/scene/Types.h"
#include "engine/ui/ControlButton.h"

namespace HitArea {

// Null (and a log line) when the button cannot be made.
engine::ControlButton* create(const engine::Size& preferredSize, engine::Ref* target, engine::Control::Selector onTap);

}  // namespace HitArea
