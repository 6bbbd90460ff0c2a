#pragma once
// Shared fixture for the engine's scene tests: a clean director and caches, captured logs,
// fixed 60 fps frames, and a node that records its stage hooks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine::testing {

constexpr float kFrame = 1.0f / 60.0f;

inline void resetEngine() {
    Director::reset();
    NotificationCenter::reset();
    SpriteFrameCache::reset();
    TextureCache::reset();
    AutoreleasePool::drain();
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetEngine();
        FileUtils::setContentRoot(RG_TEST_FIXTURES "/engine");
        Log::startCapture();
        Log::clearCaptured();
    }
    void TearDown() override {
        resetEngine();
        Log::stopCapture();
        Log::clearCaptured();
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
class HookNode : public Node {
public:
    static HookNode* create(const std::string& name, std::vector<std::string>* events) {
        auto* node = createAutoreleased<HookNode>();
        node->name_ = name;
        node->events_ = events;
        return node;
    }
    ~HookNode() override { record("dtor"); }

    void onEnter() override {
        Node::onEnter();
        record("enter");
        if (afterEnter) afterEnter(this);
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        record("finish");
        if (afterFinish) afterFinish(this);
    }
    void onExit() override {
        record("exit");
        if (beforeExit) beforeExit(this);
        Node::onExit();
    }
    void cleanup() override {
        record("cleanup");
        Node::cleanup();
    }
    void record(const std::string& what) {
        if (events_) events_->push_back(name_ + "." + what);
    }

    std::function<void(HookNode*)> afterEnter;
    std::function<void(HookNode*)> afterFinish;
    std::function<void(HookNode*)> beforeExit;

private:
    std::string name_;
    std::vector<std::string>* events_ = nullptr;
};

// A scene that records its hooks the same way.
class HookScene : public Scene {
public:
    static HookScene* create(const std::string& name, std::vector<std::string>* events) {
        auto* scene = createAutoreleased<HookScene>();
        scene->name_ = name;
        scene->events_ = events;
        return scene;
    }
    ~HookScene() override { record("dtor"); }
    void onEnter() override {
        Scene::onEnter();
        record("enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        record("finish");
        if (afterFinish) afterFinish(this);
    }
    void onExit() override {
        record("exit");
        Scene::onExit();
    }
    void cleanup() override {
        record("cleanup");
        Scene::cleanup();
    }
    void record(const std::string& what) {
        if (events_) events_->push_back(name_ + "." + what);
    }
    std::function<void(HookScene*)> afterFinish;

private:
    std::string name_;
    std::vector<std::string>* events_ = nullptr;
};

}  // namespace engine::testing
