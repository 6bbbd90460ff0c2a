#pragma once
// One finger's touch; locations are in design (window) coordinates, origin bottom-left.
#include "engine/base/Ref.h"
#include "engine/scene/Types.h"

namespace engine {

class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);

    int getId() const { return id_; }
    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    // The same points in the view's frame (pixels, origin top-left).
    Vec2 getLocationInView() const;

    // Moves the touch (the dispatcher does this for each moved event).
    void setTouchInfo(int id, const Vec2& location);
    bool init(int id, const Vec2& location);

private:
    int id_ = 0;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

}  // namespace engine
