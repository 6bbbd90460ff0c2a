#pragma once
// The application object: the host (the phone's activity, the desktop runner or a test)
// creates one, launches it once, and tells it when the game goes to the background and
// returns. The game derives from it.
namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one live application, or null.
    static Application* getInstance();

    // Asks for the view's context attributes, then runs applicationDidFinishLaunching.
    // A second launch is refused with a log line. Returns the launch's answer.
    bool launch();
    bool isLaunched() const { return launched_; }
    // Host events; ignored before the launch.
    void enterBackground();
    void enterForeground();

protected:
    // Called before the view is made.
    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

private:
    bool launched_ = false;
};

}  // namespace engine
