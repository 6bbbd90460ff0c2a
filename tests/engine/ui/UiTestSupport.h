/*
 * Runs each test inside a started scene, feeds touches straight into the dispatcher and moves time
 * on only when a test asks for frames. A derived fixture calls this SetUp before its own steps and
 * this TearDown after them, because the scene must exist first and the process reset must come
 * last.
 */
#pragma once
// Shared set-up for the UI control tests: a running scene, touches by design point, and
// pictures made without files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/ProcessReset.h"

namespace engine::uitest {

constexpr float kFrame = 1.0f / 60.0f;

class UiTest : public ::testing::Test {
public:
    void SetUp() override {
        // Capture starts before anything else, so messages from building the scene are recorded
        // too.
        Log::startCapture();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        step(1);
    }
    void TearDown() override { testsupport::resetProcess(); }

    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
    void step(int frames = 1) { Director::getInstance()->stepFrames(frames, kFrame); }
    void down(const Vec2& at, int id = 0) { dispatcher()->dispatchTouchBegan(id, at); }
    void move(const Vec2& at, int id = 0) { dispatcher()->dispatchTouchMoved(id, at); }
    void up(const Vec2& at, int id = 0) { dispatcher()->dispatchTouchEnded(id, at); }
    void cancel(const Vec2& at, int id = 0) { dispatcher()->dispatchTouchCancelled(id, at); }
    void tap(const Vec2& at, int id = 0) {
        down(at, id);
        up(at, id);
    }
    // Drags in small steps, as a finger does.
    void drag(const Vec2& from, const Vec2& to, int steps = 10, int id = 0) {
        down(from, id);
        // Counting from 1 puts the last move exactly on the end point. With ten steps, a drag of
        // 40 points moves 4 points at a time.
        for (int i = 1; i <= steps; ++i)
            move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), id);
        up(to, id);
    }

    static SpriteFrame* frame(const std::string& name, float w, float h) {
        // The texture size is cut to whole pixels while the frame keeps the floats, so pass whole
        // numbers to keep the two equal.
        Texture2D* texture = Texture2D::createWithSize(name, static_cast<int>(w), static_cast<int>(h));
        return SpriteFrame::createWithTexture(texture, Rect(0.0f, 0.0f, w, h));
    }

    // A node at the back of the scene that records whether touches reach it.
    Node* addCatcher(int z = -100) {
        Node* node = Node::create();
        scene->addChild(node, z);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        // Claiming the touch with swallowing on makes this its last stop. Only the start of a
        // touch is counted, so a whole drag adds one.
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++caught;
            return true;
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return node;
    }

    Scene* scene = nullptr;
    int caught = 0;
};

}  // namespace engine::uitest
