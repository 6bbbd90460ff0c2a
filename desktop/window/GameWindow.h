#pragma once
// The window of the desktop game: shows the software-rendered frame scaled to the window,
// turns the mouse into one finger (down, drag, up) through the view, sends minimise and
// restore to the session as background and foreground, and ends the game when closed.
#include <string>

#include "desktop/core/render/SceneRenderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace desktop {

class HostSession;

class GameWindow {
public:
    GameWindow() = default;
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // False (with the reason in `error`) when there is no display or no window can be made.
    bool open(const std::string& title, int frameWidth, int frameHeight, float scale, std::string& error);
    // Runs frames until the game ends or the window is closed.
    void run(HostSession& session, SceneRenderer& renderer);

private:
    void handle(const SDL_Event& event, HostSession& session);
    void present(const Image& frame);
    float toFrameX(int windowX) const;
    float toFrameY(int windowY) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    bool videoStarted_ = false;
    bool fingerDown_ = false;
    bool closed_ = false;
};

// The scale that fits a frame into the usable area of the main display (at most 1).
float fitScale(int frameWidth, int frameHeight);

}  // namespace desktop
