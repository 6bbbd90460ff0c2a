/*
 * Maps between the frame of a window, in pixels with a top-left origin, and the design points of
 * the scene, with a bottom-left origin. Until a policy is set the two have equal size at scale 1.
 * Afterwards a change of frame size or design size recomputes the scales and the viewport
 * together, and the conversions and visible-area getters read those results. Touches pass through
 * the same conversion before they are queued on the Director.
 */
#include "engine/scene/GLView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {
// A function-local static is built on first use, so the attributes can be set before a view
// exists, and all views share them.
GLContextAttrs& contextAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}
}  // namespace

GLView* GLView::create(const std::string& viewName) {
    return createAutoreleasedWith<GLView>(&GLView::init, viewName, Size(640.0f, 1136.0f));
}

GLView* GLView::createWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor) {
    // Only the size of the rectangle is used; its origin has no effect on the view.
    return createAutoreleasedWith<GLView>(&GLView::init, viewName, rect.size * frameZoomFactor);
}

bool GLView::init(const std::string& viewName, const Size& frameSize) {
    viewName_ = viewName;
    frameSize_ = frameSize;
    designSize_ = frameSize;
    viewport_ = Rect(0.0f, 0.0f, frameSize.width, frameSize.height);
    return true;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs() = attrs; }

GLContextAttrs GLView::getGLContextAttrs() { return contextAttrs(); }

void GLView::setFrameSize(float width, float height) {
    frameSize_ = Size(width, height);
    if (policy_ == ResolutionPolicy::UNKNOWN) {
        designSize_ = frameSize_;
        viewport_ = Rect(0.0f, 0.0f, width, height);
    } else {
        updateDesignResolution();
    }
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // A refused call returns before any field changes, so the earlier policy and mapping stay in
    // force.
    if (width <= 0.0f || height <= 0.0f || policy == ResolutionPolicy::UNKNOWN) {
        log("GLView::setDesignResolutionSize: refused %g x %g", static_cast<double>(width),
            static_cast<double>(height));
        return;
    }
    requestedDesign_ = Size(width, height);
    policy_ = policy;
    updateDesignResolution();
}

void GLView::updateDesignResolution() {
    // Returning here keeps the last scales, so the conversions never divide by a zero scale taken
    // from an empty frame.
    if (frameSize_.width <= 0.0f || frameSize_.height <= 0.0f) {
        log("GLView: the frame has no size");
        return;
    }
    // Start from the requested size each time, because the fixed policies overwrite one side of
    // designSize_ and a second pass must not build on that result.
    designSize_ = requestedDesign_;
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
    switch (policy_) {
        case ResolutionPolicy::SHOW_ALL:
            // A 500 x 1000 design in a 1000 x 1000 frame gives scales 2 and 1; the smaller makes a
            // 500 x 1000 viewport at x = 250.
            scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
            break;
        case ResolutionPolicy::NO_BORDER:
            // With the same numbers the larger scale, 2, makes a 1000 x 2000 viewport at y = -500,
            // so the top and bottom are cropped.
            scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            scaleY_ = scaleX_;
            // Rounding up leaves no uncovered strip; the viewport may overrun the frame by less
            // than one design point.
            designSize_.height = std::ceil(frameSize_.height / scaleX_);
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            scaleX_ = scaleY_;
            designSize_.width = std::ceil(frameSize_.width / scaleY_);
            break;
        case ResolutionPolicy::EXACT_FIT:
        case ResolutionPolicy::UNKNOWN:
            break;
    }
    const float viewW = designSize_.width * scaleX_;
    const float viewH = designSize_.height * scaleY_;
    viewport_ = Rect((frameSize_.width - viewW) / 2.0f, (frameSize_.height - viewH) / 2.0f, viewW, viewH);
}

Size GLView::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::NO_BORDER) return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
    return designSize_;
}

Vec2 GLView::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::NO_BORDER) {
        const Size visible = getVisibleSize();
        // In the cropped 500 x 1000 example the visible size is 500 x 500, so the origin is (0,
        // 250).
        return Vec2((designSize_.width - visible.width) / 2.0f, (designSize_.height - visible.height) / 2.0f);
    }
    return Vec2::ZERO;
}

Vec2 GLView::frameToDesign(const Vec2& framePoint) const {
    // Flip y before removing the viewport offset, which is measured from the bottom. designToFrame
    // undoes these steps in reverse order.
    const float fromBottom = frameSize_.height - framePoint.y;
    return Vec2((framePoint.x - viewport_.origin.x) / scaleX_, (fromBottom - viewport_.origin.y) / scaleY_);
}

Vec2 GLView::designToFrame(const Vec2& designPoint) const {
    const float x = designPoint.x * scaleX_ + viewport_.origin.x;
    const float fromBottom = designPoint.y * scaleY_ + viewport_.origin.y;
    return Vec2(x, frameSize_.height - fromBottom);
}

void GLView::handleTouchBegan(int id, float frameX, float frameY) {
    Director::getInstance()->queueTouch(TouchPhase::BEGAN, id, frameToDesign(Vec2(frameX, frameY)));
}

void GLView::handleTouchMoved(int id, float frameX, float frameY) {
    Director::getInstance()->queueTouch(TouchPhase::MOVED, id, frameToDesign(Vec2(frameX, frameY)));
}

void GLView::handleTouchEnded(int id, float frameX, float frameY) {
    Director::getInstance()->queueTouch(TouchPhase::ENDED, id, frameToDesign(Vec2(frameX, frameY)));
}

void GLView::handleTouchCancelled(int id, float frameX, float frameY) {
    Director::getInstance()->queueTouch(TouchPhase::CANCELLED, id, frameToDesign(Vec2(frameX, frameY)));
}

}  // namespace engine
