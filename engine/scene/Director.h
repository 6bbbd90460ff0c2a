#pragma once
// The director: the running scene, the view, the frame loop and the engine's services.
//
// One frame (mainLoop):
//   1. the main-thread queue runs (also while the loop is stopped);
//   2. a pending scene replacement takes effect (the leaving scene leaves and is cleaned up
//      before the new one enters);
//   3. queued touches are dispatched;
//   4. the update phase: schedules, then actions, then the running scene's physics;
//   5. the frame drawer (the desktop runner) is called;
//   6. the autorelease pool drains.
// While the loop is stopped only step 1 (and the drain) runs. The first frame after a
// start or resume carries a zero delta, so a stop never hands its gap to actions.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "engine/base/Ref.h"
#include "engine/scene/Types.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Scene;
class Scheduler;
class TextureCache;

enum class TouchPhase { BEGAN, MOVED, ENDED, CANCELLED };

class Director {
public:
    static Director* getInstance();
    // Ends the running scene (leaving and cleanup), drops pending work and the view, clears
    // schedules, actions and listeners, and drains the pool. Tests call it in fixtures.
    static void reset();

    // --- scenes ---
    // The first scene; it enters at the start of the next frame.
    void runWithScene(Scene* scene);
    // Takes effect at the start of the next frame. A later request in the same frame wins.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_.get(); }
    // The scene that will take over at the next frame start, if any.
    Scene* getNextScene() const { return nextScene_.get(); }
    bool isSendCleanupToScene() const { return true; }
    // Leaves the running scene and stops the loop (the application quits).
    void end();

    // --- view ---
    GLView* getOpenGLView() const { return view_.get(); }
    void setOpenGLView(GLView* view);
    // The window size in design points (the design resolution; 640 × 1136 without a view).
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return contentScaleFactor_; }
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }

    // --- frame loop ---
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return animating_; }
    // Updates stop (drawing goes on) until resume().
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // One frame with the given delta (seconds).
    void mainLoop(float dt);
    // n frames of `dt` each (the animation interval when dt is 0 or less).
    void stepFrames(int n, float dt = 0.0f);
    uint64_t getTotalFrames() const { return totalFrames_; }
    // Sum of the deltas applied so far.
    double getElapsedTime() const { return elapsedTime_; }
    float getDeltaTime() const { return lastDelta_; }

    // Called each running frame after the updates (the desktop runner draws here).
    void setFrameDrawer(std::function<void(Scene*)> drawer) { frameDrawer_ = std::move(drawer); }

    // Queues a touch at a design-space point for the next frame (tests and the runner).
    void queueTouch(TouchPhase phase, int id, const Vec2& designPoint);
    // Dispatches a touch at once (tests that need it inside a frame).
    void dispatchTouchNow(TouchPhase phase, int id, const Vec2& designPoint);

    // --- services ---
    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
    TextureCache* getTextureCache() const;

    ~Director();

private:
    Director();
    void applyPendingScene();
    void dispatchQueuedTouches();
    void shutdownScenes();

    struct QueuedTouch {
        TouchPhase phase = TouchPhase::BEGAN;
        int id = 0;
        Vec2 point;
    };

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    RefPtr<GLView> view_;
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    std::deque<QueuedTouch> queuedTouches_;
    std::function<void(Scene*)> frameDrawer_;
    float contentScaleFactor_ = 1.0f;
    bool displayStats_ = false;
    double animationInterval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool paused_ = false;
    bool nextDeltaZero_ = false;
    uint64_t totalFrames_ = 0;
    double elapsedTime_ = 0.0;
    float lastDelta_ = 0.0f;
};

}  // namespace engine
