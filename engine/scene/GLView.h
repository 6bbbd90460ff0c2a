#pragma once
// The view: the frame (window) size in device pixels and the design resolution that maps
// it to the design space every node lives in.
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Types.h"

namespace engine {

enum class ResolutionPolicy {
    // The whole design area fits in the frame, letterboxed; the window is the design size.
    SHOW_ALL,
    // The design width fills the frame width; the window height follows the frame.
    FIXED_WIDTH,
    // The design height fills the frame height; the window width follows the frame.
    FIXED_HEIGHT,
    // Stretched to the frame.
    EXACT_FIT,
    // Fills the frame, cropping; the visible part is smaller than the window.
    NO_BORDER,
    UNKNOWN,
};

struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

class GLView : public Ref {
public:
    // The desktop runner gives its window size; headless views start at 640 × 1136.
    static GLView* create(const std::string& viewName);
    static GLView* createWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor = 1.0f);
    bool init(const std::string& viewName, const Size& frameSize);

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    const std::string& getViewName() const { return viewName_; }
    // Device pixels.
    const Size& getFrameSize() const { return frameSize_; }
    void setFrameSize(float width, float height);

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The window size in design points after the policy (FIXED_WIDTH: the design width and
    // ceil(frame height × design width ÷ frame width)).
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The rectangle of the frame (pixels, origin bottom-left) the design area is drawn into.
    Rect getViewPortRect() const { return viewport_; }

    // Frame pixels with the origin at the top left (as windows report them) → design points.
    Vec2 frameToDesign(const Vec2& framePoint) const;
    Vec2 designToFrame(const Vec2& designPoint) const;

    // Touches from the window, in frame pixels (top-left origin); queued for the next frame.
    void handleTouchBegan(int id, float frameX, float frameY);
    void handleTouchMoved(int id, float frameX, float frameY);
    void handleTouchEnded(int id, float frameX, float frameY);
    void handleTouchCancelled(int id, float frameX, float frameY);

    // The runner's window stays open until end() is asked.
    bool isOpenGLReady() const { return true; }
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }

private:
    void updateDesignResolution();

    std::string viewName_;
    Size frameSize_{640.0f, 1136.0f};
    Size requestedDesign_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::UNKNOWN;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    Rect viewport_;
    bool endRequested_ = false;
};

}  // namespace engine
