/*
 * Gives each test its own data folder, a fixed clock, seeded draws and recorders for audio, posts
 * and log lines, and takes them down again afterwards. Two values carry time: `playTime_` adds up
 * the frames, and `clockBase_` is the wall clock at play time zero. Every frame sets the wall
 * clock from both, so whatever moves the clock must move the base too. Content changes go to a
 * private copy, made when first needed.
 */
#include "game/mainscreen/MainScreenFixture.h"

#include <cmath>
#include <cstdlib>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Seams.h"
#include "engine/base/Settings.h"
#include "engine/base/UserDefault.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/ProcessReset.h"

namespace mainscreentest {

namespace fs = std::filesystem;

namespace {

fs::path makeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "rg-mainscreen-XXXXXX").string();
    // mkdtemp writes the folder's final name over the X's, hence the writable string. On failure
    // it returns null, which becomes an empty path for SetUp to check.
    char* made = mkdtemp(pattern.data());
    return made ? fs::path(made) : fs::path();
}

}  // namespace

void MainScreenFixture::SetUp() {
    dataDir = makeTempDir();
    // A fatal failure here keeps the test body from running, but TearDown still runs and must cope
    // with an empty path.
    ASSERT_FALSE(dataDir.empty());
    engine::Settings::set("RG_DATA_DIR", dataDir.string());
    engine::FileUtils::setContentRoot(RG_TEST_CONTENT);
    engine::WallClock::set(kStartTime);
    engine::LocalTime::setUtcOffset(0);
    engine::Random::seed(7);
    audio = engine::RecordingAudioBackend::install();
    engine::NotificationCenter::getInstance()->setPostHook([this](const std::string& name, engine::Ref* object) {
        // Copies the node's values at the moment of the post, because the node may have changed or
        // gone when a test reads them. An object that is no node is recorded as none, with tag -1.
        Post post;
        post.name = name;
        if (auto* node = dynamic_cast<engine::Node*>(object)) {
            post.hasObject = true;
            post.objectTag = node->getTag();
            post.objectName = node->getName();
            post.objectPosition = node->getPosition();
        }
        posts.push_back(post);
    });
    engine::Log::startCapture();
}

void MainScreenFixture::TearDown() {
    scene = nullptr;
    // The process state is reset while the data folder still exists; only then is the folder
    // removed.
    testsupport::resetProcess();
    std::error_code ignored;
    // With the error code a failed removal is ignored instead of throwing out of TearDown.
    if (!dataDir.empty()) fs::remove_all(dataDir, ignored);
}

testsupport::ContentOverlay& MainScreenFixture::useContentCopy() {
    // Copies once, so several changes in one test add up instead of undoing each other.
    if (!contentCopied_) contentCopy_.copySample();
    contentCopied_ = true;
    return contentCopy_;
}

void MainScreenFixture::useContentWithoutConversations(const std::vector<std::string>& keys) {
    const char* const script = "text/commText.plist";
    engine::ValueMap scripts = useContentCopy().readMap(script);
    // Erasing a key that is not there changes nothing, so a misspelt key leaves its conversation
    // in place.
    for (const std::string& key : keys) scripts.erase(key);
    contentCopy_.write(script, engine::Value(scripts));
}

void MainScreenFixture::useContentWithoutFile(const std::string& file) { useContentCopy().remove(file); }

void MainScreenFixture::useContentWithFile(const std::string& file, const std::string& bytes) {
    useContentCopy().write(file, bytes);
}

void MainScreenFixture::useContentWithFile(const std::string& file, const engine::Value& root) {
    useContentCopy().write(file, root);
}

engine::Scene* MainScreenFixture::startScene(bool withPhysics) {
    scene = withPhysics ? engine::Scene::createWithPhysics() : engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    engine::Director::getInstance()->mainLoop(0.0f);
    return scene;
}

void MainScreenFixture::advance(double seconds) {
    // Rounds rather than cuts: 0.25 s divided by the float frame comes out just under 15 and must
    // still give 15 frames.
    frames(static_cast<int>(std::lround(seconds / static_cast<double>(kFrame))));
}

void MainScreenFixture::frames(int n) {
    for (int i = 0; i < n; ++i) {
        playTime_ += static_cast<double>(kFrame);
        // The clock is set before the loop runs, so the frame's code already sees the new second.
        // The 1e-6 keeps a sum that falls a hair short of a whole second from counting as the
        // second before.
        engine::WallClock::set(clockBase_ + static_cast<int64_t>(std::floor(playTime_ + 1e-6)));
        engine::Director::getInstance()->mainLoop(kFrame);
    }
}

void MainScreenFixture::away(int64_t seconds) {
    // Without the moved base the next frame would set the clock back and undo the time away.
    clockBase_ += seconds;
    engine::WallClock::advance(seconds);
}

void MainScreenFixture::setWallClock(int64_t secondsSinceEpoch) {
    // Takes off the seconds already played: after 10.5 s of play, setting 1000 gives a base of
    // 990, and the next frame computes 990 + 10 = 1000 again.
    clockBase_ = secondsSinceEpoch - static_cast<int64_t>(std::floor(playTime_ + 1e-6));
    engine::WallClock::set(secondsSinceEpoch);
}

void MainScreenFixture::scriptDraws(std::deque<uint32_t> draws) { engine::Random::script(std::move(draws)); }

std::vector<std::string> MainScreenFixture::postNames() const {
    std::vector<std::string> names;
    for (const Post& post : posts) names.push_back(post.name);
    return names;
}

std::vector<Post> MainScreenFixture::postsNamed(const std::string& name) const {
    std::vector<Post> found;
    for (const Post& post : posts) {
        if (post.name == name) found.push_back(post);
    }
    return found;
}

std::vector<std::string> MainScreenFixture::playedEffects() const {
    std::vector<std::string> paths;
    for (const engine::AudioCall& call : audio->callsOf(engine::AudioOp::PlayEffect)) paths.push_back(call.path);
    return paths;
}

void MainScreenFixture::relaunchStore() { engine::UserDefault::getInstance()->close(); }

bool MainScreenFixture::logged(const std::string& fragment) const { return engine::Log::capturedContains(fragment); }

}  // namespace mainscreentest
