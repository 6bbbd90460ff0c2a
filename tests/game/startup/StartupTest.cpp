// Start-up: the launch's view and resolution, the splash → loading → opening or main screen
// road, background and foreground, and the callbacks of the push module, the video plugin
// and the advertising configuration.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "Common/DataManager.h"
#include "GameApplication.h"
#include "Loading.h"
#include "SplashScene.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Seams.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "host/calls/HostCallLog.h"
#include "host/push/GrowthPush.h"
#include "host/video/AMoAdPlugin.h"
#include "support/PrivateMount.h"
#include "support/ProcessReset.h"
#include "support/TempDir.h"

namespace {

// The tests step the director at 60 frames a second, so a time in seconds is a fixed number of
// frames.
constexpr float kFrame = 1.0f / 60.0f;

// Starts the application against a store, clock, log and audio back end of the test's own. Time
// moves through seconds(), and the results are read from the running scene, the captured log and
// the host modules' records.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        store.emplace();
        // Without a folder there is nowhere to keep the stored progress, so the set-up stops here.
        ASSERT_FALSE(store->dir().path().empty());
        engine::FileUtils::setContentRoot(RG_TEST_CONTENT);
        // A fixed clock keeps the results the same on whatever day the tests run.
        engine::WallClock::set(1736035200);
        audio = engine::RecordingAudioBackend::install();
        // Capturing starts before any launch, so the lines written during the launch can be
        // checked too.
        engine::Log::startCapture();
    }
    void TearDown() override {
        // The order matters: the application goes first, while the process state it uses still
        // stands, then that state is reset, and the store goes last.
        app.reset();
        testsupport::resetProcess();
        store.reset();
    }

    // Launches with a view of the given frame, or with none (the launch makes one).
    void launch(float frameWidth = 0.0f, float frameHeight = 0.0f) {
        // Only the width decides: with the default 0 no view is set, and the launch has to make
        // its own.
        if (frameWidth > 0.0f) {
            engine::GLView* view = engine::GLView::create("test");
            view->setFrameSize(frameWidth, frameHeight);
            engine::Director::getInstance()->setOpenGLView(view);
        }
        app = std::make_unique<GameApplication>();
        // A failed ASSERT leaves only this helper; the calling test runs on and may still use app.
        ASSERT_TRUE(app->launch());
    }
    void seconds(double s) {
        // Rounded to the nearest frame, as a product a hair below a whole number would lose one
        // when cut: 2.1 s are 126 frames, 3.7 s are 222.
        engine::Director::getInstance()->stepFrames(static_cast<int>(std::lround(s * 60.0)), kFrame);
    }
    static bool logged(const std::string& fragment) { return engine::Log::capturedContains(fragment); }
    // The class of the running scene's first child ("" for none).
    static std::string runningLayer() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene || scene->getChildren().empty()) return "";
        engine::Node* child = scene->getChildren().front();
        // Splash and loading screen are told apart by their type; any other child answers with its
        // own description.
        if (dynamic_cast<SplashScene*>(child)) return "SplashScene";
        if (dynamic_cast<Loading*>(child)) return "Loading";
        return child->getDescription();
    }

    std::unique_ptr<GameApplication> app;
    engine::RecordingAudioBackend* audio = nullptr;
    // Optional, so that SetUp() can make a new sandbox and TearDown() can release it at its place
    // in the order. Tests with several rows do both more than once.
    std::optional<testsupport::StoreSandbox> store;
};

// The policy follows width ÷ height: 768 ÷ 1024 is 0.75 and shows all, 720 ÷ 1280 is 0.5625 and
// fixes the width. The middle row sits at the limit.
TEST_F(StartupTest, TheFrameRatioChoosesTheResolutionPolicy) {
    struct Case {
        float width, height;
        engine::ResolutionPolicy policy;
        const char* logLine;
    };
    const Case cases[] = {
        {768, 1024, engine::ResolutionPolicy::SHOW_ALL, "アイパッドですね"},
        // 740 ÷ 1000 in single precision lies just above 0.74.
        {740, 1000, engine::ResolutionPolicy::SHOW_ALL, "アイパッドですね"},
        {720, 1280, engine::ResolutionPolicy::FIXED_WIDTH, "アイパッドじゃないマン"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // An application launches only once, so each row starts from a reset process. TearDown()
        // comes first to end the previous row; the framework's own call ends the last.
        TearDown();
        SetUp();
        launch(c.width, c.height);
        engine::Director* director = engine::Director::getInstance();
        EXPECT_EQ(director->getOpenGLView()->getResolutionPolicy(), c.policy);
        EXPECT_TRUE(logged(c.logLine));
        // The design width is 640 under both policies, whatever the frame.
        EXPECT_EQ(director->getWinSize().width, 640.0f);
        EXPECT_EQ(director->getContentScaleFactor(), 1.0f);
        // The stored height is the frame's, read before the design resolution was set.
        EXPECT_EQ(common::DataManager::getInstance()->getDeviceDefaultHeight(), c.height);
        // std::to_string() writes a float with six decimals, so a height of 1024 is looked for as
        // "1024.000000".
        EXPECT_TRUE(logged("デヴァイスの高さ:" + std::to_string(c.height)));
    }
}

TEST_F(StartupTest, ALaunchWithoutAViewMakesOneAndSetsUpTheServices) {
    launch();
    engine::Director* director = engine::Director::getInstance();
    ASSERT_NE(director->getOpenGLView(), nullptr);
    EXPECT_EQ(director->getOpenGLView()->getViewName(), "My Game");
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(engine::GLView::getGLContextAttrs().depthBits, 24);
    EXPECT_EQ(engine::GLView::getGLContextAttrs().stencilBits, 8);
    EXPECT_TRUE(host::GrowthPush::initialized());
    // The launch clears the badge once. Later tests count on this when they expect 2 after one
    // more event.
    EXPECT_EQ(host::GrowthPush::badgeClears(), 1);
    EXPECT_FALSE(app->launch());  // once only
}

TEST_F(StartupTest, TheSplashShowsTwoSecondsThenTheLoadingScreen) {
    launch();
    seconds(0.1);
    EXPECT_EQ(runningLayer(), "SplashScene");
    EXPECT_TRUE(logged("SplashScene::init!!"));
    engine::Node* splash = engine::Director::getInstance()->getRunningScene()->getChildren().front();
    ASSERT_EQ(splash->getChildrenCount(), 1u);
    engine::Node* picture = splash->getChildren().front();
    // Anchored at the middle of its top edge, the picture hangs down from its position; 320 is
    // half the design width of 640.
    EXPECT_EQ(picture->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
    EXPECT_EQ(picture->getPosition(), engine::Vec2(320, 1136));

    // Brackets the change: 0.1 + 1.8 = 1.9 s still shows the splash, 2.1 s shows the loading
    // screen.
    seconds(1.8);
    EXPECT_EQ(runningLayer(), "SplashScene");
    seconds(0.2);
    EXPECT_EQ(runningLayer(), "Loading");
    EXPECT_TRUE(logged("Loading::init"));
    EXPECT_TRUE(logged("Loading::onNodeLoadedのーどろーでっd"));
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->findSpriteFrame("Common/loading_text.png"), nullptr);
}

TEST_F(StartupTest, TheLoadingTimelineLeadsToTheSceneTheStoredProgressChooses) {
    struct Case {
        const char* what;
        int level;
        int clears;
        // The opening needs both level 1 and no game clear; either a clear or a higher level is
        // enough for the main screen.
        bool opening;
    };
    const Case cases[] = {
        {"first play", 1, 0, true},
        {"level 1 after a game clear", 1, 1, false},
        {"level above 1 without a clear", 3, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // The progress is stored before the launch, so that it is already there when the loading
        // screen chooses. It has to follow the reset above, which would otherwise undo it.
        common::DataManager* data = common::DataManager::getInstance();
        data->setMainCharacterLevel(c.level);
        for (int i = 0; i < c.clears; ++i) data->addTotalGameClear();
        // A quest, a story, a form and a prey already announced.
        const std::vector<std::string> badges = {"APP_LAUNCH_1", "tutorial_text_1", "1", "nomal_a"};
        for (const std::string& badge : badges) data->setBatchList(badge.c_str(), true);
        launch();
        // Just after the splash neither scene has been made, which shows that the choice waits for
        // the timeline.
        seconds(2.1);
        ASSERT_EQ(runningLayer(), "Loading");
        EXPECT_FALSE(logged("Opening::createScene"));
        EXPECT_FALSE(logged("MainGame::createScene"));

        seconds(1.6);  // the sample layout's "Default Timeline" lasts 1.5 s
        EXPECT_NE(runningLayer(), "Loading");
        EXPECT_EQ(logged("Opening::createScene(1)"), c.opening);
        // Read with the line before it, this demands exactly one of the two scenes: the log must
        // hold the one and lack the other.
        EXPECT_EQ(logged("MainGame::createScene"), !c.opening);
        // The opening's music is loaded on the road to the opening and must be absent on the
        // other.
        EXPECT_EQ(audio->loadedMusic().count("Sounds/bgm_op.mp3") == 1, c.opening);
        // The road to the opening turns every badge off; the other road keeps them.
        for (const std::string& badge : badges) EXPECT_EQ(data->isBatchList(badge.c_str()), !c.opening) << badge;
        // Leaving the loading screen asks for the banner in both roads.
        EXPECT_TRUE(logged("デバイスの高さ！:1136.000000"));
        EXPECT_TRUE(logged("バナー広告読み込み:Android"));
    }
}

TEST_F(StartupTest, AReturningPlayerWithAReadOnlyDataFolderGetsTheirProgress) {
    // The level is stored while the folder can still be written; the launch below then finds it
    // read-only.
    common::DataManager::getInstance()->setMainCharacterLevel(3);
    store->relaunch();
    // The first function makes the folder read-only and the second holds the launch with its
    // checks. How they went comes back as the outcome, which has to be Passed.
    const auto outcome =
        testsupport::runWithPrivateMount([&] { return testsupport::bindReadOnly(store->dir().path()); },
                                         [&] {
                                             launch();
                                             // The same 2.1 + 1.6 s as on the ordinary road, long
                                             // enough for splash and timeline.
                                             seconds(3.7);
                                             EXPECT_TRUE(logged("MainGame::createScene"));
                                             EXPECT_FALSE(logged("Opening::createScene"));
                                             EXPECT_EQ(common::DataManager::getInstance()->getMainCharacterLevel(), 3);
                                             size_t notKept = 0;
                                             // Each matching line adds 1. Exactly one is wanted:
                                             // the player's loss of new progress is reported, but
                                             // not again for every write.
                                             for (const std::string& line : engine::Log::captured())
                                                 notKept += line.find("will not be kept") != std::string::npos;
                                             EXPECT_EQ(notKept, 1u);
                                         });
    // A system that refuses the mount cannot create the situation, so the test is skipped and not
    // failed.
    if (outcome == testsupport::ChildOutcome::MountRefused) GTEST_SKIP() << testsupport::kMountRefused;
    EXPECT_EQ(outcome, testsupport::ChildOutcome::Passed);
}

TEST_F(StartupTest, ATouchOnTheLoadingScreenIsClaimedAndDoesNothing) {
    launch();
    seconds(2.1);
    ASSERT_EQ(runningLayer(), "Loading");
    engine::Director* director = engine::Director::getInstance();
    director->queueTouch(engine::TouchPhase::BEGAN, 1, engine::Vec2(320, 500));
    director->queueTouch(engine::TouchPhase::ENDED, 1, engine::Vec2(320, 500));
    // Six frames deliver both queued phases. At 2.2 s the 1.5 s timeline is still running, so a
    // change of scene now could only come from the touch.
    seconds(0.1);
    EXPECT_TRUE(logged("Loading::onTouchBegan"));
    EXPECT_TRUE(logged("Loading::onTouchEnded"));
    EXPECT_EQ(runningLayer(), "Loading");
}

TEST_F(StartupTest, OnlyTheDefaultTimelineEndsTheLoadingScreen) {
    launch();
    seconds(2.1);
    ASSERT_EQ(runningLayer(), "Loading");
    auto* loading = dynamic_cast<Loading*>(engine::Director::getInstance()->getRunningScene()->getChildren().front());
    ASSERT_NE(loading, nullptr);
    // The name must match exactly: another name, other capitals, a trailing blank and an empty
    // name all leave the screen up.
    for (const char* name : {"Other Timeline", "default timeline", "Default Timeline ", ""})
        loading->completedAnimationSequenceNamed(name);
    // A null name must be survived and ignored as well.
    loading->completedAnimationSequenceNamed(nullptr);
    seconds(0.1);
    // Only 2.2 s have passed, so the timeline has not ended by itself and could not hide a wrong
    // match.
    EXPECT_EQ(runningLayer(), "Loading");
    EXPECT_FALSE(logged("Opening::createScene"));
    EXPECT_FALSE(logged("MainGame::createScene"));
}

TEST_F(StartupTest, WithoutItsLayoutTheLoadingScreenStillMovesOn) {
    launch();
    seconds(1.0);
    // Switched while the splash still shows, so the launch had its content and only the loading
    // screen misses its layout.
    engine::FileUtils::setContentRoot(store->dir().path());  // no layouts there
    seconds(1.1);
    EXPECT_TRUE(logged("gave no loading layer; going on without it"));
    // At 2.3 s the opening is already made, well before a 1.5 s timeline could have ended: without
    // a layer there is no timeline to wait for.
    seconds(0.2);
    EXPECT_TRUE(logged("Opening::createScene(1)"));
}

TEST_F(StartupTest, BackgroundStopsTheLoopAndForegroundRestartsIt) {
    launch();
    seconds(0.1);
    engine::Director* director = engine::Director::getInstance();
    app->enterBackground();
    EXPECT_FALSE(director->isAnimating());
    app->enterForeground();
    EXPECT_TRUE(director->isAnimating());
    // One clear from the launch and one from the return to the foreground; going to the background
    // adds none.
    EXPECT_EQ(host::GrowthPush::badgeClears(), 2);
}

TEST_F(StartupTest, AnyConfigurationReplyPreparesTheInterstitial) {
    for (int status : {0, 1, -1, 600, 601}) {
        SCOPED_TRACE(status);
        // Log and host calls are emptied for each status, or the first round's entries would
        // satisfy all later ones.
        engine::Log::clearCaptured();
        host::HostCallLog::clear();
        // A static callback, so it is called here without launching the application.
        GameApplication::loadTallixCallBack(status);
        EXPECT_TRUE(logged("loadTallixCallBack:" + std::to_string(status)));
        EXPECT_TRUE(logged("読み込み自体はきてるよ"));
        // Whatever the status, failures included, at least one call must reach the "nend" module.
        EXPECT_FALSE(host::HostCallLog::callsOf("nend").empty());
    }
}

TEST_F(StartupTest, PushAndVideoCallbacksLogAndActAsAsked) {
    launch();
    host::GrowthPush::openNotification({{"message", engine::Value("hello")}});
    seconds(0.1);
    EXPECT_TRUE(logged("プッシュ通知から開きましたな！！！！！！！！！"));
    // The launch made the first clear, opening the notification the second.
    EXPECT_EQ(host::GrowthPush::badgeClears(), 2);

    host::AMoAdPlugin::answerInit(true);
    EXPECT_TRUE(logged("★★★★★★★★★★★★★★★★ 動画広告の初期化に成功しました"));
    host::AMoAdPlugin::answerPrepare(false, "no fill");
    EXPECT_TRUE(logged("★★★★★★★★★★★★★★★★ 動画情報の取得に失敗 -> no fill"));

    // Another initAds() comes before the second answer, so the failure is checked after an
    // initialisation that had succeeded.
    app->initAds(engine::Vec2(0, 0), 640, 1136);
    host::AMoAdPlugin::answerInit(false, "offline");
    EXPECT_TRUE(logged("★★★★★★★★★★★★★★★★ 動画広告の初期化に失敗 -> offline"));
}

}  // namespace
