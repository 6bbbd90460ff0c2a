#include "desktop/core/session/HostedApp.h"

#include "GameTest/TestScene.h"
#include "Host/ApplicationInit.h"
#include "desktop/core/session/DemoApp.h"
#include "desktop/core/session/RunnerOptions.h"
#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"

namespace desktop {
namespace {
// The game's application object, made by its application-init hook as the phone's host glue
// does; the host owns it from then on.
class GameHostedApp : public HostedApp {
public:
    explicit GameHostedApp(bool testScene) : testScene_(testScene) {
        if (engine::Application::getInstance()) {
            engine::log("desktop: an application object exists already; the game is not created again");
            return;
        }
        applicationInitJni(engine::jni::JniHelper::getEnv(), nullptr);
        app_.reset(engine::Application::getInstance());
        if (!app_) engine::log("desktop: the application-init hook made no application");
    }
    bool launch() override {
        if (!app_ || !app_->launch()) return false;
        // What a developer's edit of the launch would do: the test scene takes the splash's place
        // before the first frame, so the splash never enters.
        if (testScene_) engine::Director::getInstance()->replaceScene(Test::TestScene::createScene());
        return true;
    }
    void enterBackground() override {
        if (app_) app_->enterBackground();
    }
    void enterForeground() override {
        if (app_) app_->enterForeground();
    }
    const char* kind() const override { return testScene_ ? "test-scene" : "game"; }

private:
    std::unique_ptr<engine::Application> app_;
    bool testScene_;
};
}  // namespace

std::unique_ptr<HostedApp> makeHostedApp(const RunnerOptions& options) {
    if (options.demo) return std::make_unique<DemoApp>();
    return std::make_unique<GameHostedApp>(options.testScene);
}

}  // namespace desktop
