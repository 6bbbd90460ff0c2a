// What clipping costs the software renderer: one 640 × 1136 frame of a full-window layer and 40
// sprites drawn plainly, under a clipping node with a 320 × 320 sprite stencil, and under an inverted
// one. The plain case is the price every frame without a clipping node pays.
#include <benchmark/benchmark.h>

#include "desktop/core/render/SceneRenderer.h"
#include "engine/base/FileUtils.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/TempDir.h"

namespace {

// A 64 × 64 opaque disc on transparent ground.
desktop::Image disc() {
    desktop::Image img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int dx = x - 32, dy = y - 32;
            if (dx * dx + dy * dy < 32 * 32) img.set(x, y, desktop::Rgba{200, 120, 40, 255});
        }
    return img;
}

void BM_DrawClippedScene(benchmark::State& state) {
    const testsupport::TempDir content("rg-clip-bench");
    disc().savePng(content.file("disc.png"));
    engine::FileUtils::setContentRoot(content.path());
    engine::GLView* view = engine::GLView::createWithRect("bench", engine::Rect(0, 0, 640, 1136));
    view->setDesignResolutionSize(640.0f, 1136.0f, engine::ResolutionPolicy::FIXED_WIDTH);
    engine::Director::getInstance()->setOpenGLView(view);

    engine::Scene* scene = engine::Scene::create();
    scene->retain();
    scene->addChild(engine::LayerColor::create(engine::Color4B(20, 40, 80, 255)));
    engine::Node* holder = engine::Node::create();
    const int mode = static_cast<int>(state.range(0));
    if (mode == 0) {
        scene->addChild(holder);
    } else {
        engine::Sprite* stencil = engine::Sprite::create("disc.png");
        stencil->setScale(5.0f);
        stencil->setPosition(320.0f, 568.0f);
        engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
        clip->setInverted(mode == 2);
        clip->addChild(holder);
        scene->addChild(clip);
    }
    for (int i = 0; i < 40; ++i) {
        engine::Sprite* sprite = engine::Sprite::create("disc.png");
        sprite->setScale(2.0f);
        sprite->setPosition(static_cast<float>(64 + (i % 5) * 128), static_cast<float>(80 + (i / 5) * 140));
        holder->addChild(sprite);
    }

    desktop::SceneRenderer renderer;
    for (auto _ : state) benchmark::DoNotOptimize(renderer.render(scene).data());
    state.SetLabel(mode == 0 ? "plain" : mode == 1 ? "clipped" : "clipped, inverted");
    scene->release();
    engine::Director::reset();
}
BENCHMARK(BM_DrawClippedScene)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
