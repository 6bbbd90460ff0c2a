// The layout reader: reading the loading screen's layout (a dialog-sized file) into a tree,
// and one frame of a running timeline over a 200-node layout.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

// Times two things: turning layout text into a node tree, and stepping a tree whose timelines run.
// The first reads the file once ahead of the loop, so only parsing and node building count, and
// the second builds its document in memory and steps the director by 1/60 s. Both call quiet()
// first, because the content root must be set before a file is read.
void quiet() {
    engine::Log::setSink([](const std::string&) {});
    engine::FileUtils::setContentRoot(RG_TEST_CONTENT);
}

void BM_ReadLoadingLayout(benchmark::State& state) {
    quiet();
    const std::string text = engine::FileUtils::getStringFromFile("ccbItems/Loading.ccbi");
    for (auto _ : state) {
        auto* reader = engine::LayoutReader::create(engine::NodeLoaderLibrary::newDefaultNodeLoaderLibrary());
        benchmark::DoNotOptimize(reader->readNodeGraphFromString(text, nullptr, engine::Size(640, 1136)));
        // Frees the reader and tree of this pass; without it they would pile up over the
        // iterations.
        engine::AutoreleasePool::drain();
    }
}
BENCHMARK(BM_ReadLoadingLayout);

void BM_TimelineFrame200Nodes(benchmark::State& state) {
    quiet();
    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < 200; ++i) {
        // The end position carries the index, so paths differ: child 150 goes from (0, 0) to (100,
        // 150) while fading in.
        children.push_back(
            {{"kind", "Node"},
             {"timelines",
              {{"loop",
                {{"position", {{{"time", 0}, {"value", {0, 0}}}, {{"time", 1}, {"value", {100, i}}}}},
                 {"opacity", {{{"time", 0}, {"value", 0}, {"ease", "easeInOut"}}, {{"time", 1}, {"value", 255}}}}}}}}});
    }
    // The timeline chains to itself, so it restarts after its 1 s, about 60 frames. Otherwise
    // later iterations would time nodes at rest.
    const nlohmann::json doc = {{"format", "rg-layout"},
                                {"version", 1},
                                {"timelines", {{{"name", "loop"}, {"duration", 1.0}, {"chainedTo", "loop"}}}},
                                {"autoPlay", "loop"},
                                {"root", {{"kind", "Layer"}, {"children", children}}}};
    auto* reader = engine::LayoutReader::create(engine::NodeLoaderLibrary::newDefaultNodeLoaderLibrary());
    engine::RefPtr<engine::LayoutReader> keep(reader);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(reader->readNodeGraphFromString(doc.dump(), nullptr, engine::Size(640, 1136)));
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(scene);
    director->mainLoop(0.0f);
    for (auto _ : state) director->mainLoop(1.0f / 60.0f);
    engine::Director::reset();
}
BENCHMARK(BM_TimelineFrame200Nodes);

}  // namespace
