#pragma once
// Ground for the main-screen tests: a fresh store in a temporary data folder, the sample
// content, a fixed wall clock and scripted random draws, a running empty scene stepped with a
// fixed delta, captured log lines, a recording audio back end and a record of every post, on
// a fresh process state.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/Types.h"
#include "support/ContentOverlay.h"

namespace engine {
class Node;
class RecordingAudioBackend;
class Scene;
}  // namespace engine

namespace mainscreentest {

struct Post {
    std::string name;
    int objectTag = -1;
    std::string objectName;
    engine::Vec2 objectPosition;
    bool hasObject = false;
};

class MainScreenFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int64_t kStartTime = 1736035200;  // 2025-01-05 00:00:00 UTC

    void SetUp() override;
    void TearDown() override;

    // Starts an empty scene (created with a physics world when asked) and lets it enter.
    engine::Scene* startScene(bool withPhysics = false);
    // Steps frames of 1/60 s until `seconds` have passed (rounded to whole frames). The wall
    // clock follows the frame time in whole seconds.
    void advance(double seconds);
    void frames(int n);
    // Background time: the wall clock moves, no frame runs.
    void away(int64_t seconds);
    // Sets the wall clock (a device clock set back or forward), keeping it in step afterwards.
    void setWallClock(int64_t secondsSinceEpoch);
    // Random draws returned in order before the generator takes over.
    static void scriptDraws(std::deque<uint32_t> draws);

    // Posts seen since the last clearPosts(), in order.
    std::vector<std::string> postNames() const;
    std::vector<Post> postsNamed(const std::string& name) const;
    void clearPosts() { posts.clear(); }

    // Paths of the effects played since the test began, in order.
    std::vector<std::string> playedEffects() const;

    // Plays on a private copy of the sample content without the given conversation scripts.
    void useContentWithoutConversations(const std::vector<std::string>& keys);
    // Plays on a private copy of the sample content with one file removed, or replaced by the
    // given bytes or property list.
    void useContentWithoutFile(const std::string& file);
    void useContentWithFile(const std::string& file, const std::string& bytes);
    void useContentWithFile(const std::string& file, const engine::Value& root);

    // The store file is closed and opened again, as after a relaunch.
    static void relaunchStore();
    bool logged(const std::string& fragment) const;

    engine::RecordingAudioBackend* audio = nullptr;
    engine::Scene* scene = nullptr;
    std::vector<Post> posts;
    std::filesystem::path dataDir;

private:
    // The private copy of the sample content (made at the first call), now the content root.
    testsupport::ContentOverlay& useContentCopy();

    testsupport::ContentOverlay contentCopy_;
    bool contentCopied_ = false;
    double playTime_ = 0.0;
    int64_t clockBase_ = kStartTime;
};

}  // namespace mainscreentest
