/*
 * Puts process-wide state back around each test. A static object registers a gtest listener, whose
 * start and end events both call resetProcess(). That runs the engine, host, store and log resets
 * in this order, while another static object keeps the private data folder for the whole run.
 */
#include "support/ProcessReset.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "Host/AdManager.h"
#include "Tallix/Tallix.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/ContentFaults.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Seams.h"
#include "engine/base/Settings.h"
#include "engine/base/UserDefault.h"
#include "engine/events/NotificationCenter.h"
#include "engine/network/HttpClient.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "host/calls/HostCallLog.h"
#include "host/nend/NendAdModule.h"
#include "host/push/GrowthPush.h"
#include "host/video/AMoAdPlugin.h"
#include "support/TempDir.h"

namespace testsupport {
namespace {

// The per-user data folder points into a temporary folder of this process, so no test can
// read or write the stored progress of the machine's user.
struct IsolatedDataHome {
    // Initialised before the constructor body, so the path exists when setenv copies it.
    TempDir dir{"rg-test-home"};
    IsolatedDataHome() { setenv("XDG_DATA_HOME", dir.path().c_str(), 1); }

    // Removes the contents but keeps the folder, because XDG_DATA_HOME goes on naming it. Errors
    // end the listing or skip an entry without throwing.
    void empty() const {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path(), ignored))
            std::filesystem::remove_all(entry.path(), ignored);
    }
};
const IsolatedDataHome gDataHome;

void resetEngine() {
    // Transfers and queued work first: their handlers would reach into what follows.
    engine::network::HttpClient::destroyInstance();
    engine::MainThreadQueue::discardPending();
    engine::Director::reset();
    engine::NotificationCenter::reset();
    engine::SpriteFrameCache::reset();
    engine::TextureCache::reset();
    engine::ContentFaults::reset();
    engine::SimpleAudioEngine::reset();
    engine::Label::setMeasurer(nullptr);
    // Comes last so that anything the resets above autorelease is drained too.
    engine::AutoreleasePool::drain();
}

void resetStoreAndSeams() {
    // The store is closed before its folder is emptied, so it does not stay open over deleted
    // files.
    engine::UserDefault::getInstance()->close();
    engine::Settings::resetAll();
    gDataHome.empty();
    engine::WallClock::reset();
    engine::LocalTime::reset();
    engine::Random::reset();
}

void resetLog() {
    engine::Log::setSink({});
    engine::Log::stopCapture();
    engine::Log::clearCaptured();
}

void resetHostAndServices() {
    host::HostCallLog::setListener({});
    host::HostCallLog::clear();
    host::NendAdModule::reset();
    host::GrowthPush::reset();
    host::AMoAdPlugin::reset();
    Tallix::reset();
    Ads::AdManager::forgetLoadedBanner();
}

class ResetAroundEachTest : public ::testing::EmptyTestEventListener {
    // Runs before the fixture is made and after it is gone.
    void OnTestStart(const ::testing::TestInfo&) override { resetProcess(); }
    // gtest delivers end events in reverse order of registration, so this runs ahead of listeners
    // appended earlier.
    void OnTestEnd(const ::testing::TestInfo&) override { resetProcess(); }
};

struct ResetRegistration {
    // Append hands ownership to gtest, which deletes the listener.
    ResetRegistration() { ::testing::UnitTest::GetInstance()->listeners().Append(new ResetAroundEachTest); }
};
const ResetRegistration gResetRegistration;

}  // namespace

void resetProcess() {
    resetEngine();
    resetHostAndServices();
    resetStoreAndSeams();
    // Last, so lines logged by the other resets do not stay in the capture for the next test.
    resetLog();
}

}  // namespace testsupport
