#include "GameDataFixture.h"

#include <cstdlib>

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

namespace fs = std::filesystem;

namespace {

fs::path makeTempDir(const char* stem) {
    std::string pattern = (fs::temp_directory_path() / (std::string(stem) + "XXXXXX")).string();
    char* made = mkdtemp(pattern.data());
    return made ? fs::path(made) : fs::path();
}

}  // namespace

void GameDataFixture::SetUp() {
    engine::Settings::resetAll();
    engine::UserDefault::getInstance()->close();
    dataDir = makeTempDir("rg-gamedata-");
    ASSERT_FALSE(dataDir.empty());
    engine::Settings::set("RG_DATA_DIR", dataDir.string());
    engine::FileUtils::setContentRoot(RG_TEST_CONTENT);
    engine::WallClock::set(1736035200);  // 2025-01-05 00:00:00 UTC
    engine::LocalTime::setUtcOffset(0);
    engine::Random::reset();
    engine::NotificationCenter::reset();
    engine::SimpleAudioEngine::reset();
    audio = engine::RecordingAudioBackend::install();
    engine::Log::startCapture();
    engine::Log::clearCaptured();
}

void GameDataFixture::TearDown() {
    engine::AutoreleasePool::drain();
    engine::Log::stopCapture();
    engine::Log::clearCaptured();
    engine::UserDefault::getInstance()->close();
    engine::SimpleAudioEngine::reset();
    engine::NotificationCenter::reset();
    engine::WallClock::reset();
    engine::LocalTime::reset();
    engine::Random::reset();
    engine::Settings::resetAll();
    engine::FileUtils::setContentRoot(RG_TEST_CONTENT);
    std::error_code ignored;
    if (!dataDir.empty()) fs::remove_all(dataDir, ignored);
    if (!ownContentDir.empty()) fs::remove_all(ownContentDir, ignored);
}

void GameDataFixture::useOwnContent() {
    if (ownContentDir.empty()) ownContentDir = makeTempDir("rg-content-");
    ASSERT_FALSE(ownContentDir.empty());
    engine::FileUtils::setContentRoot(ownContentDir.string());
}

void GameDataFixture::writeContent(const std::string& path, const engine::Value& root) {
    ASSERT_FALSE(ownContentDir.empty()) << "call useOwnContent() first";
    const fs::path full = ownContentDir / path;
    fs::create_directories(full.parent_path());
    ASSERT_TRUE(engine::PropertyList::writeToFile(root, full.string())) << path;
}

void GameDataFixture::relaunchStore() { engine::UserDefault::getInstance()->close(); }

engine::Value map(std::initializer_list<std::pair<const std::string, engine::Value>> entries) {
    return engine::Value(engine::ValueMap(entries));
}

engine::Value vec(std::initializer_list<engine::Value> values) { return engine::Value(engine::ValueVector(values)); }

}  // namespace gametest
