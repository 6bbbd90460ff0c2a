/*
 * Builds the ground each game-data test stands on and takes it down again. SetUp() opens the
 * temporary store before it sets content, clock, audio and log capture; TearDown() resets the
 * process before the temporary folders go. useOwnContent() has to be called before writeContent().
 */
#include "game/common/GameDataFixture.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Seams.h"
#include "engine/base/UserDefault.h"
#include "support/ProcessReset.h"

namespace gametest {

void GameDataFixture::SetUp() {
    store_.emplace();
    ASSERT_FALSE(store_->dir().path().empty());
    engine::FileUtils::setContentRoot(RG_TEST_CONTENT);
    engine::WallClock::set(kStartTime);
    engine::LocalTime::setUtcOffset(0);
    audio = engine::RecordingAudioBackend::install();
    engine::Log::startCapture();
}

void GameDataFixture::TearDown() {
    // The reset runs while the store and content folders still exist, so nothing it closes has
    // lost its files.
    testsupport::resetProcess();
    store_.reset();
    ownContent_.reset();
}

void GameDataFixture::useOwnContent() {
    // A second call keeps the same folder and the files already written there.
    if (!ownContent_) ownContent_.emplace();
    ASSERT_FALSE(ownContent_->path().empty());
    ownContent_->use();
}

void GameDataFixture::writeContent(const std::string& path, const engine::Value& root) {
    ASSERT_TRUE(ownContent_) << "call useOwnContent() first";
    ownContent_->write(path, root);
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
