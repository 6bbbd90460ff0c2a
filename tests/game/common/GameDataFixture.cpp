/*
 * Puts the engine's global state into a known condition before a test and returns it to defaults
 * afterwards, so tests in one process don't affect each other. SetUp opens the store, then fixes
 * the clock, random draws, audio and log capture. A test may then call useOwnContent() and, after
 * it, writeContent() to replace the sample content.
 */
#include "GameDataFixture.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"
#include "engine/base/Seams.h"
#include "engine/base/Settings.h"
#include "engine/base/UserDefault.h"
#include "engine/events/NotificationCenter.h"

namespace gametest {

void GameDataFixture::SetUp() {
    engine::Settings::resetAll();
    store_.emplace();
    // A fatal failure here makes googletest skip the test body, but TearDown still runs.
    ASSERT_FALSE(store_->dir().path().empty());
    engine::FileUtils::setContentRoot(RG_TEST_CONTENT);
    engine::WallClock::set(kStartTime);
    engine::LocalTime::setUtcOffset(0);
    engine::Random::reset();
    engine::NotificationCenter::reset();
    engine::SimpleAudioEngine::reset();
    audio = engine::RecordingAudioBackend::install();
    engine::Log::startCapture();
    engine::Log::clearCaptured();
}

void GameDataFixture::TearDown() {
    // Drained first, while the store and notification centre are still there for destructors that
    // use them.
    engine::AutoreleasePool::drain();
    // A sink may refer to locals of the finished test, so it must go before more lines are logged.
    engine::Log::setSink({});
    engine::Log::stopCapture();
    engine::Log::clearCaptured();
    store_.reset();
    engine::SimpleAudioEngine::reset();
    engine::NotificationCenter::reset();
    engine::WallClock::reset();
    engine::LocalTime::reset();
    engine::Random::reset();
    engine::Settings::resetAll();
    engine::FileUtils::setContentRoot(RG_TEST_CONTENT);
    // Released only after the content root has moved off this folder.
    ownContent_.reset();
}

void GameDataFixture::useOwnContent() {
    // A second call keeps the same folder and what was written to it.
    if (!ownContent_) ownContent_.emplace();
    ASSERT_FALSE(ownContent_->path().empty());
    engine::FileUtils::setContentRoot(ownContent_->path());
}

void GameDataFixture::writeContent(const std::string& path, const engine::Value& root) {
    ASSERT_TRUE(ownContent_) << "call useOwnContent() first";
    const std::string full = ownContent_->file(path);
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    ASSERT_TRUE(engine::PropertyList::writeToFile(root, full)) << path;
}

void GameDataFixture::relaunchStore() { store_->relaunch(); }

std::string GameDataFixture::stored(const std::string& key) {
    return engine::UserDefault::getInstance()->getStringForKey(key, "<unset>");
}

engine::Value map(std::initializer_list<std::pair<const std::string, engine::Value>> entries) {
    return engine::Value(engine::ValueMap(entries));
}

engine::Value vec(std::initializer_list<engine::Value> values) { return engine::Value(engine::ValueVector(values)); }

}  // namespace gametest
