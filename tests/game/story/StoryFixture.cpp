/*
 * Prepares a stored returning player and a started scene, then gives tests the steps to swap a
 * story scene in, wait frame by frame and look up what is running.
 */
#include "game/story/StoryFixture.h"

#include "MainGame.h"
#include "StoryLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace storytest {

void StoryFixture::SetUp() {
    MainGameFixture::SetUp();
    storeReturningPlayer();
    startScene();
}

StoryLayer* StoryFixture::swapInScene(engine::Scene* next) {
    if (!next) return nullptr;
    engine::Director::getInstance()->replaceScene(next);
    // The frame lets the new scene take over before its children are read.
    frames(1);
    if (next->getChildren().empty()) return nullptr;
    return dynamic_cast<StoryLayer*>(next->getChildren().front());
}

bool StoryFixture::waitForGate(const StoryLayer* layer) {
    // An open gate costs no frame, since it is tested before each step; after 600 frames the wait
    // gives up.
    for (int i = 0; i < 600 && !layer->isTouchGateOpen(); ++i) frames(1);
    return layer->isTouchGateOpen();
}

MainGame* StoryFixture::runningMainGame() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running) return nullptr;
    return dynamic_cast<MainGame*>(running->getChildByTag(MainGame::kSceneTag));
}

std::string StoryFixture::runningTimeline(const StoryLayer* layer) {
    engine::TimelineManager* manager = layer->getAnimationManager();
    return manager ? manager->getRunningSequenceName() : "";
}

void StoryFixture::replaceContentFile(const std::string& path, const std::string& text) {
    // Copying once keeps the replacements made by earlier calls.
    if (!contentCopied_) contentCopy_.copySample();
    contentCopied_ = true;
    if (text.empty()) {
        contentCopy_.remove(path);
    } else {
        contentCopy_.write(path, text);
    }
}

}  // namespace storytest
