#pragma once
// Replaces the running scene through a colour (black by default) over a duration.
//
// Order of hooks: the new scene enters when the transition starts; at the middle the new
// scene is the one drawn; at the end the old scene leaves and is cleaned up, the new scene
// becomes the running scene and only then gets onEnterTransitionDidFinish. Touches are
// not dispatched while a transition runs.
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

namespace engine {

class LayerColor;

class TransitionScene : public Scene {
public:
    Scene* getInScene() const { return inScene_.get(); }
    Scene* getOutScene() const { return outScene_.get(); }
    float getDuration() const { return duration_; }
    // Called by the director when the transition takes over from `outgoing` (may be null).
    virtual void start(Scene* outgoing);
    // Called by the director at the frame start after the transition's time ran out.
    virtual void finishSwap();
    bool isFinished() const { return finished_; }
    // Leaving before the end (another replacement, director reset) also ends both scenes.
    void onExit() override;
    ~TransitionScene() override;

protected:
    bool initWithDuration(float duration, Scene* scene);
    // Marks the end; the director swaps at the next frame start.
    void finish();
    // Which scene is drawn at the moment.
    bool showsInScene() const { return inSceneShown_; }
    void setShowsInScene(bool shown) { inSceneShown_ = shown; }

    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float duration_ = 0.0f;

private:
    bool finished_ = false;
    bool inSceneShown_ = false;
};

class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);

    void start(Scene* outgoing) override;
    void visit(NodeVisitor& visitor, const AffineTransform& parentToWorld) override;
    const char* getDescription() const override { return "TransitionFade"; }

    // The overlay's opacity now (0 → 255 over the first half, 255 → 0 over the second).
    uint8_t getOverlayOpacity() const;

private:
    Color3B color_;
    LayerColor* overlay_ = nullptr;  // a child
};

}  // namespace engine
