/*
 * Turns the platform's lifecycle calls into start-up and pause work. Launch secures a view, stores
 * the raw frame height, starts the remote services, and only then fixes the design resolution and
 * runs the first scene. The video plugin and the push handler keep a pointer to this object and
 * answer through its methods, so it has to outlive them. Going to the background stops the frame
 * loop, and returning restarts it and clears the badge.
 */
#include "GameApplication.h"

#include "Common/DataManager.h"
#include "Common/SimFunc.h"
#include "Common/Sounds.h"
#include "Host/AdManager.h"
#include "Host/LocalNotification.h"
#include "SplashScene.h"
#include "Tallix/Tallix.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "host/push/GrowthPush.h"
#include "host/video/AMoAdPlugin.h"

namespace {

constexpr float kDesignWidth = 640.0f;
constexpr float kDesignHeight = 1136.0f;
// Frames wider than this (width ÷ height) show the whole design area.
constexpr double kShowAllRatio = 0.74;
constexpr int kPushEnvironment = 2;
// The id under which the scratch notification is cancelled; it has to match the id used when that
// notification is scheduled.
constexpr int kScratchNotificationId = 1;

// Shared by launch and the return to the foreground, so either way into the game drops the badge
// and the pending notification.
void clearBadgeAndScratchNotification() {
    host::GrowthPush::clearBadge();
    Ext::LocalNotification::cancel(kScratchNotificationId);
}

}  // namespace

GameApplication::GameApplication() = default;
GameApplication::~GameApplication() = default;

// The attributes are static state of GLView and take effect when a view is created, so they must
// be in place before the launch method calls GLView::create.
void GameApplication::initGLContextAttrs() {
    engine::log("GameApplication::initGLContextAttrs");
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    engine::GLView::setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    // A view that the director already holds is kept; a second one would replace the surface in
    // use.
    if (!view) {
        view = engine::GLView::create("My Game");
        director->setOpenGLView(view);
    }

    // The frame height before any design resolution is what the game keeps as the window height.
    const engine::Size frame = view->getFrameSize();
    engine::log("デヴァイスの高さ:%f", static_cast<double>(frame.height));
    common::DataManager::getInstance()->setDeviceDefaultHeight(frame.height);

    // The callback is a static member because it is passed as a plain function without an object.
    Tallix::loadTallix(&GameApplication::loadTallixCallBack);

    host::GrowthPush::initialize(engine::Settings::get("RG_GROWTHPUSH_APP_ID"),
                                 engine::Settings::get("RG_GROWTHPUSH_CREDENTIAL"), kPushEnvironment, false);
    host::GrowthPush::requestDeviceToken(engine::Settings::get("RG_PUSH_SENDER_ID"));
    host::GrowthPush::setDeviceTags();
    // The lambda captures this, so the handler is valid only while the application object lives.
    host::GrowthPush::setOpenNotificationHandler(
        [this](const engine::ValueMap& notification) { didReceiveRemoteNotification(notification); });
    host::GrowthPush::setTag("Android");

    initVideoPlugin();
    common::Sounds::preload();

    // The quotient is taken in single precision, then compared in double precision.
    const float ratio = frame.width / frame.height;
    // A 768 by 1024 frame gives 0.75 and takes SHOW_ALL, which fits the whole 640 by 1136 area and
    // may leave borders. A 1080 by 1920 frame gives 0.5625 and takes FIXED_WIDTH, which keeps the
    // width at 640 and lets the visible height follow the frame.
    if (static_cast<double>(ratio) > kShowAllRatio) {
        engine::log("アイパッドですね");
        view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::SHOW_ALL);
    } else {
        engine::log("アイパッドじゃないマン");
        view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::FIXED_WIDTH);
    }
    // Has to follow setDesignResolutionSize, because the window size read here comes from it. A
    // window width of 640 gives a factor of 1.
    director->setContentScaleFactor(kDesignWidth / director->getWinSize().width);

    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);
    director->runWithScene(SplashScene::scene());

    clearBadgeAndScratchNotification();
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    common::SimFunc::setLocalNotification();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    clearBadgeAndScratchNotification();
}

void GameApplication::initVideoPlugin() {
    host::AMoAdPlugin::initialize(engine::Settings::get("RG_HOST_ACTIVITY_NAME"),
                                  engine::Settings::get("RG_VIDEO_INIT_KEY_1"),
                                  engine::Settings::get("RG_VIDEO_INIT_KEY_2"), this);
}

// The arguments serve the log alone. A height of 0 or less logs a ratio of 0 instead of dividing;
// 640 by 100 logs 6.4.
void GameApplication::initAds(const engine::Vec2& position, float width, float height) {
    engine::log("width : %f, height : %f", static_cast<double>(width), static_cast<double>(height));
    engine::log("initAds 倍率%f", static_cast<double>(height > 0.0f ? width / height : 0.0f));
    (void)position;
    initVideoPlugin();
}

// Second step of the video chain: only a successful initialisation asks for an ad, and the answer
// arrives in prepareAdSuccess or prepareAdFailure.
void GameApplication::initSuccess() {
    engine::log("★★★★★★★★★★★★★★★★ 動画広告の初期化に成功しました");
    host::AMoAdPlugin::prepareAd(this);
}

// A null message is logged as an empty string, since passing null to %s is undefined.
void GameApplication::initFailure(const char* message) {
    engine::log("★★★★★★★★★★★★★★★★ 動画広告の初期化に失敗 -> %s", message ? message : "");
}

void GameApplication::prepareAdSuccess() { engine::log("★★★★★★★★★★★★★★★★ 動画情報の取得に成功しました"); }

void GameApplication::prepareAdFailure(const char* message) {
    engine::log("★★★★★★★★★★★★★★★★ 動画情報の取得に失敗 -> %s", message ? message : "");
}

void GameApplication::didReceiveRemoteNotification(const engine::ValueMap& notification) {
    (void)notification;
    engine::log("プッシュ通知から開きましたな！！！！！！！！！");
    host::GrowthPush::clearBadge();
}

// The status is only logged; the ad screens are loaded whatever its value.
void GameApplication::loadTallixCallBack(int status) {
    engine::log("loadTallixCallBack:%d", status);
    Ads::AdManager::loadAllScreen();
}
