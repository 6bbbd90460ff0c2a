#pragma once
// The transparent tap area of a prey or an EXP item: a control button over a nine-slice of
// "ccbResources/spacer.png" that zooms while pressed and calls its handler on touch-up-inside
// only.
#include "engine/scene/Types.h"
#include "engine/ui/ControlButton.h"

namespace HitArea {

// Null (and a log line) when the button cannot be made.
engine::ControlButton* create(const engine::Size& preferredSize, const engine::ControlMethod& onTap);
template <class Target, class Owner>
requires engine::RunsMethodsOf<Target, Owner> engine::ControlButton* create(
    const engine::Size& preferredSize, Target* target, void (Owner::*onTap)(engine::Ref*, engine::ControlEvent)) {
    return create(preferredSize, engine::ControlMethod(target, onTap));
}

}  // namespace HitArea
