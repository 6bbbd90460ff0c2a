/*
 * Opens an SDL window and runs the frame loop of the windowed game. Each turn hands the waiting
 * SDL events to the session, the view or the focused edit box, runs one session frame, shows the
 * picture through a streaming texture and sleeps for what is left of the frame interval. The
 * texture keeps the phone's frame size whatever the window's size, so mouse positions are
 * converted back to frame pixels before the view sees them. open() must succeed before run(),
 * because the loop uses the renderer and texture without checking them.
 */
#include "desktop/window/GameWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "desktop/core/session/HostSession.h"
#include "desktop/core/session/Keyboard.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

namespace desktop {
namespace {
// Down, drag and up all carry this one touch id, so the view sees them as the same finger.
constexpr int kFinger = 0;
}  // namespace

float fitScale(int frameWidth, int frameHeight) {
    SDL_Rect usable{0, 0, frameWidth, frameHeight};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1.0f;
    const float sx = 0.95f * static_cast<float>(usable.w) / static_cast<float>(frameWidth);
    const float sy = 0.92f * static_cast<float>(usable.h) / static_cast<float>(frameHeight);
    // The tighter side decides: a 640x1136 frame in a usable area of 1920x1040 gives sx 2.85 and
    // sy about 0.84, so the scale is 0.84.
    return std::min({1.0f, sx, sy});
}

GameWindow::~GameWindow() {
    // Goes in reverse order of creation, since the texture belongs to the renderer and the
    // renderer to the window. The checks let it clean up after an open() that stopped halfway.
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GameWindow::open(const std::string& title, int frameWidth, int frameHeight, float scale, std::string& error) {
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) {
        error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Set as soon as the subsystem runs, so the destructor shuts it down even when a later step
    // here fails.
    videoStarted_ = true;
    // Without a display SDL falls back to drivers that show nothing; only take them when asked.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !SDL_getenv("SDL_VIDEODRIVER")) {
        error = "SDL found only the \"" + driver + "\" video driver";
        return false;
    }
    frameWidth_ = frameWidth;
    frameHeight_ = frameHeight;
    if (scale <= 0.0f) scale = fitScale(frameWidth, frameHeight);
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(frameWidth) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(frameHeight) * scale)));
    window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The software renderer is asked for without vsync, so the delay in run() then sets the pace
    // alone.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = SDL_GetError();
        return false;
    }
    // SDL reads this hint when a texture is created, so it has to be set before the next call.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, frameWidth, frameHeight);
    if (!texture_) {
        error = SDL_GetError();
        return false;
    }
    SDL_StartTextInput();
    return true;
}

// Uses the window's current size, which is in the same units as mouse events even on a high-DPI
// display. In a window 320 wide showing a frame 640 wide, windowX 100 becomes 100 * 640 / 320 =
// 200.
float GameWindow::toFrameX(int windowX) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    return static_cast<float>(windowX) * static_cast<float>(frameWidth_) / static_cast<float>(std::max(1, w));
}

float GameWindow::toFrameY(int windowY) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    return static_cast<float>(windowY) * static_cast<float>(frameHeight_) / static_cast<float>(std::max(1, h));
}

void GameWindow::handle(const SDL_Event& event, HostSession& session) {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    switch (event.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) session.enterBackground();
            // SDL also sends RESTORED when a maximised window returns to its normal size, so the
            // session comes forward only if it was in the background.
            if (event.window.event == SDL_WINDOWEVENT_RESTORED && session.inBackground()) session.enterForeground();
            break;
        case SDL_MOUSEBUTTONDOWN:
            // A second press is ignored while the finger is down, and moves and releases count
            // only after a press, so the view gets no drag or end without a beginning.
            if (event.button.button == SDL_BUTTON_LEFT && view && !fingerDown_) {
                fingerDown_ = true;
                view->handleTouchBegan(kFinger, toFrameX(event.button.x), toFrameY(event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (fingerDown_ && view)
                view->handleTouchMoved(kFinger, toFrameX(event.motion.x), toFrameY(event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && view && fingerDown_) {
                fingerDown_ = false;
                view->handleTouchEnded(kFinger, toFrameX(event.button.x), toFrameY(event.button.y));
            }
            break;
        case SDL_TEXTINPUT:
            typeIntoFocusedBox(event.text.text);
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
                pressKeyOnFocusedBox(Key::Return);
            } else if (event.key.keysym.sym == SDLK_BACKSPACE) {
                pressKeyOnFocusedBox(Key::Backspace);
            }
            break;
        default:
            break;
    }
}

void GameWindow::present(const Image& frame) {
    // The texture and the row length of 4 bytes per pixel fit only this size; for any other frame
    // the previous picture is shown again.
    if (frame.width() == frameWidth_ && frame.height() == frameHeight_) {
        SDL_UpdateTexture(texture_, nullptr, frame.data(), frameWidth_ * 4);
    }
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

void GameWindow::run(HostSession& session, SceneRenderer& renderer) {
    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    while (!closed_ && !session.ended()) {
        const Uint64 start = SDL_GetPerformanceCounter();
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event, session);
        if (closed_) break;
        // Fixed frame delta: the game sees the same steps as headless runs do.
        session.runFrame(static_cast<float>(session.frameInterval()));
        // While the director is not animating the last picture is shown again, but the session's
        // frame above still runs, so its time goes on.
        if (engine::Director::getInstance()->isAnimating()) {
            present(renderer.render(session.runningScene()));
        } else {
            present(renderer.lastFrame());
        }
        const double spent =
            static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(ticksPerSecond);
        const double rest = session.frameInterval() - spent;
        // Time spent, including any wait for vsync, is taken off: with an interval of 1/60 s and
        // 10 ms spent, about 6.7 ms remain and the cast makes the delay 6 ms. A late frame gets no
        // delay.
        if (rest > 0.0) SDL_Delay(static_cast<Uint32>(rest * 1000.0));
    }
    // Reached from both ways out of the loop, so closing the window ends the application too.
    session.end();
}

}  // namespace desktop
