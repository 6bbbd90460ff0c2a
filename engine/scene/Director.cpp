/*
 * Drives the game frame by frame and owns the scheduler, actions, event dispatcher and current
 * scene. Scene requests only fill nextScene_, and touches only fill a queue; mainLoop applies both
 * before it runs the updates, so scenes do not change hands in the middle of an update through
 * replaceScene. Flags for stopped, paused and zero delta decide how much of a frame runs and how
 * much time it carries.
 */
#include "engine/scene/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/UpdatePhase.h"

namespace engine {
namespace {
constexpr float kDefaultWidth = 640.0f;
constexpr float kDefaultHeight = 1136.0f;
}  // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes freed during process exit may still ask for the services.
    static Director* instance = new Director();
    return instance;
}

// The services are built once and reset only empties them, so pointers from the getters stay valid
// across resets.
Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {}

Director::~Director() = default;

void Director::reset() {
    Director* d = getInstance();
    // Scenes go first, while the services are still filled, so whatever their exit and cleanup
    // leave behind is cleared by the lines below.
    d->shutdownScenes();
    d->queuedTouches_.clear();
    d->frameDrawer_ = nullptr;
    d->scheduler_->unscheduleAll();
    d->actionManager_->removeAllActions();
    d->eventDispatcher_->removeAllEventListeners();
    // A transition turns events off; a reset in the middle of one would otherwise leave them off.
    d->eventDispatcher_->setEnabled(true);
    d->view_.reset();
    d->contentScaleFactor_ = 1.0f;
    d->displayStats_ = false;
    d->animationInterval_ = 1.0 / 60.0;
    d->animating_ = true;
    d->paused_ = false;
    d->nextDeltaZero_ = false;
    d->totalFrames_ = 0;
    d->elapsedTime_ = 0.0;
    d->lastDelta_ = 0.0f;
    // Last, so that objects autoreleased during the teardown above go too.
    AutoreleasePool::drain();
}

void Director::shutdownScenes() {
    nextScene_.reset();
    // The local reference keeps the scene alive through both calls after the member has let go of
    // it.
    if (RefPtr<Scene> running = std::move(runningScene_)) {
        running->exitStage();
        running->cleanup();
    }
}

void Director::runWithScene(Scene* scene) {
    if (!ENGINE_ASSERT(scene != nullptr, "Director::runWithScene: scene is null")) return;
    // Only logged: the request goes into the same pending slot as replaceScene, and the latest one
    // wins.
    if (runningScene_ || nextScene_) {
        log("Director::runWithScene: a scene already runs; replacing it");
    }
    nextScene_.reset(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!ENGINE_ASSERT(scene != nullptr, "Director::replaceScene: scene is null")) return;
    nextScene_.reset(scene);
}

void Director::end() {
    shutdownScenes();
    stopAnimation();
    if (view_) view_->end();
}

void Director::applyPendingScene() {
    if (!nextScene_) return;
    // Emptied before the scene hooks run, so a replaceScene call made inside a hook is kept for
    // the next frame.
    RefPtr<Scene> next = std::move(nextScene_);
    RefPtr<Scene> old = runningScene_;

    // Three cases follow: a finished transition handing over to its own incoming scene, a new
    // transition starting, and a plain swap.
    auto* finishing = dynamic_cast<TransitionScene*>(old.get());
    // All three conditions matter: if the fade is unfinished or a different scene was requested,
    // control falls through to the cases below.
    if (finishing && finishing->isFinished() && finishing->getInScene() == next.get()) {
        // The fade is over: the old scene leaves, the new one is running before its hook.
        finishing->finishSwap();
        runningScene_ = next;
        old.reset();
        eventDispatcher_->setEnabled(true);
        // Unlike the plain swap, this path does not call enterStage; only the closing hook is left
        // to run.
        next->finishEnterTransition();
        return;
    }

    auto* transition = dynamic_cast<TransitionScene*>(next.get());
    if (transition) {
        // The transition is running and entered before start receives the outgoing scene, which is
        // null when nothing ran before.
        runningScene_ = next;
        transition->enterStage();
        transition->start(old.get());
        // Events stay off until a later pass through this method takes one of the other two paths,
        // or until a reset.
        eventDispatcher_->setEnabled(false);
        return;
    }

    if (old) {
        old->exitStage();
        old->cleanup();
    }
    // Set before enterStage, so code in that hook already sees this scene from getRunningScene.
    runningScene_ = next;
    old.reset();
    eventDispatcher_->setEnabled(true);
    next->enterStage();
    next->finishEnterTransition();
}

void Director::setOpenGLView(GLView* view) { view_.reset(view); }

Size Director::getWinSize() const {
    if (!view_) return Size(kDefaultWidth, kDefaultHeight);
    return view_->getDesignResolutionSize();
}

// With no view and a factor of 2, 640 x 1136 points give 1280 x 2272 pixels.
Size Director::getWinSizeInPixels() const { return getWinSize() * contentScaleFactor_; }

Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : getWinSize(); }

Vec2 Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2::ZERO; }

void Director::setContentScaleFactor(float factor) {
    // Texture2D::getContentSize divides by this factor, so zero must not get in.
    if (factor <= 0.0f) {
        log("Director::setContentScaleFactor: refused %g", static_cast<double>(factor));
        return;
    }
    contentScaleFactor_ = factor;
}

void Director::setAnimationInterval(double seconds) {
    if (seconds <= 0.0) {
        log("Director::setAnimationInterval: refused %g", seconds);
        return;
    }
    animationInterval_ = seconds;
}

void Director::startAnimation() {
    // Only a real restart asks for the zero delta; calling this while the loop runs costs no time.
    // resume follows the same rule.
    if (!animating_) nextDeltaZero_ = true;
    animating_ = true;
}

void Director::stopAnimation() { animating_ = false; }

void Director::pause() { paused_ = true; }

void Director::resume() {
    if (paused_) nextDeltaZero_ = true;
    paused_ = false;
}

void Director::mainLoop(float dt) {
    MainThreadQueue::runPending();
    // Leaves before nextDeltaZero_ is touched, so the request for a zero delta waits for the first
    // running frame.
    if (!animating_) {
        AutoreleasePool::drain();
        return;
    }
    // A negative delta counts as 0, so time never runs backwards for the updates.
    if (nextDeltaZero_ || dt < 0.0f) dt = 0.0f;
    nextDeltaZero_ = false;

    applyPendingScene();
    dispatchQueuedTouches();
    if (!paused_) {
        // Lives to the end of this block, so it spans schedules, actions and physics but not
        // drawing.
        UpdatePhase::Guard phase;
        scheduler_->update(dt);
        actionManager_->update(dt);
        // Tested again because a callback above may have called end, which drops the running scene
        // at once.
        if (runningScene_) runningScene_->stepPhysics(dt);
        elapsedTime_ += static_cast<double>(dt);
    }
    // A paused frame reports 0 but is still drawn and counted.
    lastDelta_ = paused_ ? 0.0f : dt;
    if (frameDrawer_ && runningScene_) frameDrawer_(runningScene_.get());
    ++totalFrames_;
    AutoreleasePool::drain();
}

void Director::stepFrames(int n, float dt) {
    // With the default interval, stepFrames(3) advances a running, unpaused director by 3/60 =
    // 0.05 seconds, apart from a frame forced to zero. A count of 0 or less runs nothing.
    const float step = dt > 0.0f ? dt : static_cast<float>(animationInterval_);
    for (int i = 0; i < n; ++i) mainLoop(step);
}

void Director::queueTouch(TouchPhase phase, int id, const Vec2& designPoint) {
    queuedTouches_.push_back(QueuedTouch{phase, id, designPoint});
}

void Director::dispatchQueuedTouches() {
    while (!queuedTouches_.empty()) {
        // Copied and removed before dispatch, so a handler may queue more touches; those go out in
        // this same loop, after the ones already waiting.
        const QueuedTouch t = queuedTouches_.front();
        queuedTouches_.pop_front();
        dispatchTouchNow(t.phase, t.id, t.point);
    }
}

void Director::dispatchTouchNow(TouchPhase phase, int id, const Vec2& designPoint) {
    switch (phase) {
        case TouchPhase::BEGAN:
            eventDispatcher_->dispatchTouchBegan(id, designPoint);
            break;
        case TouchPhase::MOVED:
            eventDispatcher_->dispatchTouchMoved(id, designPoint);
            break;
        case TouchPhase::ENDED:
            eventDispatcher_->dispatchTouchEnded(id, designPoint);
            break;
        case TouchPhase::CANCELLED:
            eventDispatcher_->dispatchTouchCancelled(id, designPoint);
            break;
    }
}

// The texture cache is a separate singleton that reset does not empty.
TextureCache* Director::getTextureCache() const { return TextureCache::getInstance(); }

}  // namespace engine
