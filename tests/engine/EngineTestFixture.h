#pragma once
// Shared fixture for the engine's scene tests: the engine fixtures' content, captured logs,
// fixed 60 fps frames, and a node that records its stage hooks. Each test starts on a fresh
// process state (support/ProcessReset.h).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/ProcessReset.h"

namespace engine::testing {

constexpr float kFrame = 1.0f / 60.0f;

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::setContentRoot(RG_TEST_FIXTURES "/engine");
        Log::startCapture();
    }
    // The scene goes while the hook records it writes to are still alive.
    void TearDown() override { testsupport::resetProcess(); }
    // Starts again as a new test would (the next case of a table).
    void restart() {
        testsupport::resetProcess();
        EngineTest::SetUp();
    }

    Director* director() { return Director::getInstance(); }
    // Hook records; a member so that nodes freed in TearDown can still write.
    std::vector<std::string> events;
    void step(int frames = 1) { director()->stepFrames(frames, kFrame); }
    // A plain scene, running after one frame.
    Scene* runScene() {
        Scene* scene = Scene::create();
        director()->runWithScene(scene);
        step();
        return scene;
    }
};

// Records its hooks as "<name>.enter", ".finish", ".exit", ".cleanup", ".dtor" in a shared list.
template <class Base>
class Hooked : public Base {
public:
    static Hooked* create(const std::string& name, std::vector<std::string>* events) {
        auto* hooked = createAutoreleased<Hooked>();
        hooked->name_ = name;
        hooked->events_ = events;
        return hooked;
    }
    ~Hooked() override { record("dtor"); }

    void onEnter() override {
        Base::onEnter();
        record("enter");
        if (afterEnter) afterEnter(this);
    }
    void onEnterTransitionDidFinish() override {
        Base::onEnterTransitionDidFinish();
        record("finish");
        if (afterFinish) afterFinish(this);
    }
    void onExit() override {
        record("exit");
        if (beforeExit) beforeExit(this);
        Base::onExit();
    }
    void cleanup() override {
        record("cleanup");
        Base::cleanup();
    }
    void record(const std::string& what) {
        if (events_) events_->push_back(name_ + "." + what);
    }

    std::function<void(Hooked*)> afterEnter;
    std::function<void(Hooked*)> afterFinish;
    std::function<void(Hooked*)> beforeExit;

private:
    std::string name_;
    std::vector<std::string>* events_ = nullptr;
};

using HookNode = Hooked<Node>;
using HookScene = Hooked<Scene>;

}  // namespace engine::testing
