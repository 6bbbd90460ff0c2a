/*
 * Creates touches, moves them on and converts their position to the view's frame.
 */
#include "engine/events/Touch.h"

#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& location) { return createAutoreleased<Touch>(id, location); }

bool Touch::init(int id, const Vec2& location) {
    id_ = id;
    location_ = previous_ = start_ = location;
    return true;
}

void Touch::setTouchInfo(int id, const Vec2& location) {
    id_ = id;
    // The old location is saved before it is overwritten; in the other order getDelta() would
    // always be zero.
    previous_ = location_;
    location_ = location;
}

Vec2 Touch::getLocationInView() const {
    GLView* view = Director::getInstance()->getOpenGLView();
    // Without a view the design location comes back unconverted.
    return view ? view->designToFrame(location_) : location_;
}

}  // namespace engine
