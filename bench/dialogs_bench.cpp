// The cost of one general message from the sample pack: the creator reads its layout, the
// dialog is shown in the dialog container (reading its text file and running its opening),
// and a touch closes it. Goal: well under one 60 fps frame (16.7 ms) for the whole message,
// since creation and showing happen inside a single frame.
#include <benchmark/benchmark.h>

#include "GameDialog/GeneralDialog.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {
using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

Node* startMainScreen() {
    Director::reset();
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop(0.0f);
    Node* mainGame = Layer::create();
    Node* container = Node::create();
    mainGame->addChild(container, 10001, ModalLayer::kDialogContainerTag);
    scene->addChild(mainGame, 0, ModalLayer::kMainGameTag);
    return container;
}

void BM_GeneralDialogCreate(benchmark::State& state) {
    Log::setSink([](const std::string&) {});
    FileUtils::setContentRoot(RG_TEST_CONTENT);
    startMainScreen();
    for (auto _ : state) {
        GeneralDialog* dialog = GeneralDialogCreator::createLayer("quest_item_present");
        benchmark::DoNotOptimize(dialog);
        AutoreleasePool::drain();
    }
    Director::reset();
    Log::setSink(nullptr);
}
BENCHMARK(BM_GeneralDialogCreate)->Unit(benchmark::kMicrosecond);

void BM_GeneralDialogWholeMessage(benchmark::State& state) {
    Log::setSink([](const std::string&) {});
    FileUtils::setContentRoot(RG_TEST_CONTENT);
    Node* container = startMainScreen();
    Director* director = Director::getInstance();
    const Vec2 point(320, 568);
    for (auto _ : state) {
        GeneralDialog* dialog = GeneralDialogCreator::createLayer("quest_item_present");
        dialog->show();
        director->stepFrames(15, kFrame);  // the 0.2-second opening
        director->dispatchTouchNow(TouchPhase::BEGAN, 0, point);
        director->dispatchTouchNow(TouchPhase::ENDED, 0, point);
        if (container->getChildrenCount() != 0) state.SkipWithError("the message did not close");
    }
    Director::reset();
    Log::setSink(nullptr);
}
BENCHMARK(BM_GeneralDialogWholeMessage)->Unit(benchmark::kMicrosecond);

}  // namespace
