/*
 * Runs a scene replacement as a scene of its own that holds the outgoing and the incoming scene.
 * start() brings the new scene on stage and queues two overlay fades; the callback between them
 * switches which scene visit() draws, and the last one calls finish(), which asks the director for
 * the replacement. finishSwap() then ends the old scene, while onExit() covers leaving early and
 * ends both.
 */
#include "engine/scene/TransitionFade.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"

namespace engine {

TransitionScene::~TransitionScene() = default;

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene) {
        log("TransitionScene: the new scene is null");
        return false;
    }
    if (!Scene::init()) return false;
    // A negative or NaN duration becomes 0, since neither compares greater than zero.
    duration_ = duration > 0.0f ? duration : 0.0f;
    inScene_.reset(scene);
    return true;
}

void TransitionScene::start(Scene* outgoing) {
    outScene_.reset(outgoing);
    if (outgoing) outgoing->onExitTransitionDidStart();
    inScene_->enterStage();
}

void TransitionScene::onExit() {
    Scene::onExit();
    // Moving a reference into a local empties the member, so no scene is ended twice, yet it stays
    // alive through both calls.
    for (RefPtr<Scene>* held : {&outScene_, &inScene_}) {
        if (RefPtr<Scene> scene = std::move(*held)) {
            scene->exitStage();
            scene->cleanup();
        }
    }
}

void TransitionScene::finish() {
    if (finished_) return;
    finished_ = true;
    inSceneShown_ = true;
    Director::getInstance()->replaceScene(inScene_.get());
}

void TransitionScene::finishSwap() {
    if (outScene_) {
        RefPtr<Scene> out = std::move(outScene_);
        out->exitStage();
        out->cleanup();
    }
    // Emptied before exitStage() because onExit() ends whatever is still held, and the new scene
    // has to keep running.
    inScene_.reset();
    exitStage();
    cleanup();
}

TransitionFade* TransitionFade::create(float duration, Scene* scene) { return create(duration, scene, Color3B::BLACK); }

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return createAutoreleasedWith<TransitionFade>(&TransitionFade::initWithDuration, duration, scene, color);
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!TransitionScene::initWithDuration(duration, scene)) return false;
    color_ = color;
    overlay_ = LayerColor::create(Color4B(color, 0));
    addChild(overlay_, 1);
    return true;
}

void TransitionFade::start(Scene* outgoing) {
    TransitionScene::start(outgoing);
    const float half = duration_ / 2.0f;
    // With a duration of 1.0 the overlay is opaque at 0.5, where the scenes change unseen behind
    // it.
    overlay_->runAction(Sequence::create(FadeTo::create(half, 255), CallFunc::create([this] { setShowsInScene(true); }),
                                         FadeTo::create(half, 0), CallFunc::create([this] { finish(); })));
}

void TransitionFade::visit(NodeVisitor& visitor, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    // The two scenes are not children, so they are drawn here by hand, before Scene::visit() draws
    // the overlay over them.
    Scene* shown = showsInScene() ? inScene_.get() : outScene_.get();
    if (shown) shown->visit(visitor, parentToWorld);
    Scene::visit(visitor, parentToWorld);
}

uint8_t TransitionFade::getOverlayOpacity() const { return overlay_ ? overlay_->getOpacity() : 0; }

}  // namespace engine
