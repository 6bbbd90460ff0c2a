#pragma once
// The application object: sets up the view, the stored window height, the advertising
// configuration request, the push module, the rewarded-video plugin, the sounds and the
// frame loop, and runs the splash scene; answers background and foreground, and the
// callbacks of the push module and the video plugin.
#include "engine/base/Value.h"
#include "engine/platform/Application.h"
#include "engine/scene/Types.h"
#include "host/video/VideoDelegates.h"

class GameApplication : public engine::Application,
                        public host::video::InitDelegate,
                        public host::video::PrepareDelegate {
public:
    GameApplication();
    ~GameApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;

    // Logs its arguments and initialises the video plugin as the launch does.
    void initAds(const engine::Vec2& position, float width, float height);

    void initSuccess() override;
    void initFailure(const char* message) override;
    void prepareAdSuccess() override;
    void prepareAdFailure(const char* message) override;

    // The push module's open-notification callback; the notification is not read.
    void didReceiveRemoteNotification(const engine::ValueMap& notification);
    // The advertising-configuration reply.
    static void loadTallixCallBack(int status);

private:
    void initVideoPlugin();
};
