// Layout reader: any bytes give a node tree or a clean refusal, and whatever tree and
// timelines come out can be staged and played without harm.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {
// Aborting makes the fuzzer treat the input as a crash and keep it.
[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "layout_fuzz: %s\n", what);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Initialised once per process, so the silent sink is set on the first input and stays for the
    // rest.
    static const bool quiet = [] {
        engine::Log::setSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    {
        // Lives in an inner block, so that the references to the reader and the tree are gone
        // before the clean-up at the end.
        engine::RefPtr<engine::LayoutReader> reader(
            engine::LayoutReader::create(engine::NodeLoaderLibrary::newDefaultNodeLoaderLibrary()));
        // The length is passed because the bytes have no closing zero and may hold zeros inside.
        const std::string text(reinterpret_cast<const char*>(data), size);
        engine::RefPtr<engine::Node> root(reader->readNodeGraphFromString(text, nullptr, engine::Size(640, 1136)));
        if (root && !reader->getAnimationManager()) fail("a tree without a timeline manager");
        if (!root && reader->getAnimationManager()) fail("a refused layout left a timeline manager");
        if (root) {
            engine::TimelineManager* manager = reader->getAnimationManager();
            for (const std::string& name : manager->getSequenceNames())
                manager->runAnimationsForSequenceNamed(name.c_str());
            engine::Scene* scene = engine::Scene::create();
            scene->addChild(root.get());
            engine::Director::getInstance()->runWithScene(scene);
            // Two seconds in four coarse steps, so that running timelines move on from their
            // start.
            engine::Director::getInstance()->stepFrames(4, 0.5f);
        }
    }
    // The director is reset first, so that what it lets go into the pool is freed by the drain;
    // otherwise one input's objects would still be there for the next.
    engine::Director::reset();
    engine::AutoreleasePool::drain();
    return 0;
}
