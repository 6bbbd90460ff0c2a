#pragma once
// Ground for the opening and ending tests: a returning player, a running scene standing in
// for the one that opens the story scene, and helpers to swap a story scene in, touch it and
// let its timelines run.
#include <string>

#include "game/mainscreen/MainGameFixture.h"
#include "support/ContentOverlay.h"

class MainGame;
class StoryLayer;

namespace engine {
class Scene;
}

namespace storytest {

class StoryFixture : public mainscreentest::MainGameFixture {
protected:
    void SetUp() override;

    // Swaps `next` in for the running scene (as the loading scene, the main screen or the
    // story list do) and returns its story layer once it has entered.
    template <class T>
    T* swapIn(engine::Scene* next) {
        return dynamic_cast<T*>(swapInScene(next));
    }
    // A touch anywhere.
    static void touch() { tap(engine::Vec2(320, 500), 3); }
    // Lets frames run until the story layer takes touches again; false after 10 s.
    bool waitForGate(const StoryLayer* layer);
    // The main screen now running, or null.
    static MainGame* runningMainGame();
    // The name of the timeline the layer runs now ("" for none).
    static std::string runningTimeline(const StoryLayer* layer);

    // Plays on a private copy of the sample content, with `path` replaced by `text`
    // (nothing: the file is removed).
    void replaceContentFile(const std::string& path, const std::string& text);

private:
    StoryLayer* swapInScene(engine::Scene* next);
    testsupport::ContentOverlay contentCopy_;
    bool contentCopied_ = false;
};

}  // namespace storytest
