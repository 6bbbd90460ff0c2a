#pragma once
// The data of one named timeline, as the reader builds it: tracks of key frames on nodes,
// callback key frames, sound key frames, the duration and the timeline it chains to.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/layout/TimelineEasing.h"
#include "engine/scene/Selectors.h"
#include "engine/scene/Types.h"

namespace engine {

class Node;

// The node properties a track can animate.
enum class TimelineProperty { POSITION, SCALE, ROTATION, OPACITY, COLOR, VISIBLE, SPRITE_FRAME };

struct TimelineKeyframe {
    float time = 0.0f;
    // POSITION: (x, y); SCALE: (sx, sy); ROTATION / OPACITY: (v, -); COLOR: (r, g, b);
    // VISIBLE: (1 or 0, -). Positions are resolved to points when the file is read.
    float values[3] = {0.0f, 0.0f, 0.0f};
    // SPRITE_FRAME: the frame name.
    std::string frameName;
    // How the value moves from this key frame to the next.
    TimelineEasing easing;
};

struct TimelineTrack {
    WeakRef<Node> node;
    TimelineProperty property = TimelineProperty::POSITION;
    std::vector<TimelineKeyframe> keyframes;  // sorted by time
};

struct TimelineCallback {
    float time = 0.0f;
    std::string selectorName;
    WeakRef<Ref> target;
    CallFuncNMethod::Stored selector = nullptr;  // null: resolved to nothing, skipped
};

struct TimelineSound {
    float time = 0.0f;
    std::string file;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
};

struct Timeline {
    std::string name;
    float duration = 0.0f;
    std::string chainedTo;  // empty: none
    std::vector<TimelineTrack> tracks;
    std::vector<TimelineCallback> callbacks;  // sorted by time
    std::vector<TimelineSound> sounds;        // sorted by time
};

}  // namespace engine
