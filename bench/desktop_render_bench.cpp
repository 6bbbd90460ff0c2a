// Our software renderer against SDL2's, side by side in one process: one frame's draw list is
// recorded from the running game (the busiest main screen, and the picture-book list over it) and
// replayed through our canvas and through SDL's software renderer drawing into a surface of the
// same size. Both start from a clear, as a frame does. Goal: ours at most 0.8 × SDL's time.
// SDL gets its fastest pixel layout (ARGB8888 textures onto an ARGB8888 surface) and draws an
// upright quad as a copy (scaled when needed), a turned one as a rotated copy.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>

#include "GameDialog/PicBook/PicBookListDialog.h"
#include "bench/FieldFill.h"
#include "bench/RunningGame.h"
#include "desktop/core/render/DrawList.h"
#include "desktop/core/render/SceneRenderer.h"

namespace {
using desktop::DrawCommand;
using desktop::DrawList;
using desktop::Image;

// Replays a recorded draw list through SDL's software renderer into an in-memory surface. Each
// command sets its clip, then becomes a clear, a fill or a textured copy. Textures are made on
// first use and kept for the object's life, so a list replayed again reuses them.
class SdlReplay {
public:
    SdlReplay(int width, int height) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    // Textures belong to the renderer and the renderer draws into the surface, so they are
    // released in that order; destroying the renderer first would free the textures and leave
    // dangling handles in the map.
    ~SdlReplay() {
        for (auto& [image, texture] : textures_) SDL_DestroyTexture(texture);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    // The object owns raw SDL handles, so a copy would destroy them twice.
    SdlReplay(const SdlReplay&) = delete;
    SdlReplay& operator=(const SdlReplay&) = delete;
    bool ready() const { return renderer_ != nullptr; }

    void replay(const DrawList& list) {
        for (const DrawCommand& c : list.commands()) {
            // Clip bounds are edges while SDL wants a size: x0 = 10 and x1 = 74 give a width of
            // 64. The clip is renderer state, so it is set anew for every command.
            const SDL_Rect clip{c.clip.x0, c.clip.y0, c.clip.x1 - c.clip.x0, c.clip.y1 - c.clip.y0};
            SDL_RenderSetClipRect(renderer_, &clip);
            const SDL_BlendMode mode = c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
            switch (c.kind) {
                case DrawCommand::Kind::Clear:
                    SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
                    SDL_RenderClear(renderer_);
                    break;
                case DrawCommand::Kind::FillRect: {
                    const SDL_Rect r{c.rect.x0, c.rect.y0, c.rect.x1 - c.rect.x0, c.rect.y1 - c.rect.y0};
                    fill(r, c.color, mode);
                    break;
                }
                case DrawCommand::Kind::FillQuad: {
                    const engine::Rect b = c.toPixels.apply(c.local);
                    const SDL_Rect r{
                        static_cast<int>(std::lround(b.getMinX())), static_cast<int>(std::lround(b.getMinY())),
                        static_cast<int>(std::lround(b.size.width)), static_cast<int>(std::lround(b.size.height))};
                    fill(r, c.color, mode);
                    break;
                }
                case DrawCommand::Kind::Image:
                    copy(c, mode);
                    break;
            }
        }
        // SDL may queue draw calls. Flushing here makes the pixels be written before replay
        // returns, so a timer around the call covers the drawing itself.
        SDL_RenderFlush(renderer_);
    }

private:
    void fill(const SDL_Rect& r, desktop::Rgba color, SDL_BlendMode mode) {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(renderer_, &r);
    }

    // Looks the picture up by address and converts it only on the first request. Later changes to
    // the same image's pixels would not reach the texture. The caller must have ruled out a null
    // or empty image.
    SDL_Texture* textureFor(const Image* image) {
        if (const auto it = textures_.find(image); it != textures_.end()) return it->second;
        SDL_Texture* texture = nullptr;
        // The wrapping surface borrows the image's pixels without copying them, at 4 bytes a
        // pixel. The conversion only reads them, which is why casting away const is acceptable.
        SDL_Surface* wrapped =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<desktop::Rgba*>(image->data()), image->width(),
                                               image->height(), 32, image->width() * 4, SDL_PIXELFORMAT_RGBA32);
        if (wrapped) {
            if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(wrapped, SDL_PIXELFORMAT_ARGB8888, 0)) {
                texture = SDL_CreateTextureFromSurface(renderer_, converted);
                SDL_FreeSurface(converted);
            }
            SDL_FreeSurface(wrapped);
        }
        // A failed conversion is stored as null too, so it is not tried again on every draw;
        // copy() skips such a picture.
        textures_[image] = texture;
        return texture;
    }

    void copy(const DrawCommand& c, SDL_BlendMode mode) {
        if (!c.region.image || c.region.image->empty() || c.tint.a == 0) return;
        SDL_Texture* texture = textureFor(c.region.image);
        if (!texture) return;
        // Blend mode and tint stay with the texture, and several commands can share one picture,
        // so all three are set before each draw.
        SDL_SetTextureBlendMode(texture, mode);
        SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(texture, c.tint.a);
        const engine::AffineTransform& t = c.toPixels;
        // The lengths of the transformed x and y axes give the scale whatever the rotation: a = 3,
        // b = 4 gives 5.
        const float scaleU = std::hypot(t.a, t.b);
        const float scaleV = std::hypot(t.c, t.d);
        // SDL turns a copy about the centre of its target when no pivot is passed, so the target
        // is laid around the transformed midpoint, not a corner.
        const engine::Vec2 centre = t.apply(engine::Vec2(c.local.getMidX(), c.local.getMidY()));
        double angle = static_cast<double>(std::atan2(t.b, t.a)) * 180.0 / std::numbers::pi;
        // Local y grows upwards, pixel rows downwards: an unmirrored quad has a negative determinant.
        const bool mirrored = t.a * t.d - t.b * t.c > 0.0f;
        // Example: a = -2, d = -2 with b = c = 0 has determinant 4, so it counts as mirrored, and
        // its angle is 180 degrees. A vertical flip turned by 180 degrees is the left-right flip
        // that the transform describes.
        float w = scaleU * c.local.size.width;
        float h = scaleV * c.local.size.height;
        SDL_Rect src{static_cast<int>(c.region.x), static_cast<int>(c.region.y),
                     static_cast<int>(std::lround(c.region.width)), static_cast<int>(std::lround(c.region.height))};
        // The picture lies on its side in the sheet. A 30 × 50 region is read as 50 × 30, and the
        // target, swapped likewise, covers 30 × 50 again after the extra quarter turn back.
        if (c.region.rotated) {
            std::swap(src.w, src.h);
            std::swap(w, h);
            angle -= 90.0;
        }
        const SDL_FRect dst{centre.x - w / 2.0f, centre.y - h / 2.0f, w, h};
        if (angle == 0.0 && !mirrored) {
            SDL_RenderCopyF(renderer_, texture, &src, &dst);
        } else {
            SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, nullptr,
                              mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        }
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::map<const Image*, SDL_Texture*> textures_;
};

// The two recorded screens. The renderer stays alive: the lists point at its pictures.
struct RecordedScreens {
    // Without a main screen both lists stay empty and the frame keeps its default 640 × 1136. The
    // main screen is recorded before the dialog opens, so the first list holds no part of it.
    RecordedScreens() {
        MainGame* screen = game.mainScreen();
        if (!screen) return;
        bench::fillBusiest(screen);
        game.session().advance(4.0);  // presented items fall and come to rest
        renderer.render(game.session().runningScene(), &mainScreen);
        if (PicBookListDialog* list = PicBookListDialogCreator::createLayer(1)) {
            list->show();
            game.session().advance(0.5);
        }
        // Drawn once unrecorded so every label picture of the list is made before the recording.
        renderer.render(game.session().runningScene());
        renderer.render(game.session().runningScene(), &picBookList);
        const Image& frame = renderer.lastFrame();
        width = frame.width();
        height = frame.height();
    }
    const DrawList& list(int screen) const { return screen == 0 ? mainScreen : picBookList; }

    desktop::SceneRenderer renderer;
    bench::RunningGame game{false, false};
    DrawList mainScreen, picBookList;
    int width = 640, height = 1136;
};

// Built on first use and then shared, so the game starts once and both renderers replay the same
// commands.
RecordedScreens& screens() {
    static RecordedScreens recorded;
    return recorded;
}

const char* screenName(int screen) { return screen == 0 ? "main screen" : "picture-book list"; }

void replayOurs(const DrawList& list, Image& frame, bool fastPaths) {
    desktop::Canvas canvas(frame);
    canvas.setFastPaths(fastPaths);
    list.replay(canvas);
}

void BM_ReplayOurs(benchmark::State& state) {
    RecordedScreens& s = screens();
    const DrawList& list = s.list(static_cast<int>(state.range(0)));
    Image frame(s.width, s.height);
    for (auto _ : state) {
        replayOurs(list, frame, state.range(1) != 0);
        benchmark::DoNotOptimize(frame.data());
    }
    state.SetLabel(std::string(screenName(static_cast<int>(state.range(0)))) +
                   (state.range(1) ? "" : ", general path only"));
    state.counters["draws"] = static_cast<double>(list.commands().size());
}
// The first argument picks the screen, the second the fast paths: 1/0 is the picture-book list on
// the general path.
BENCHMARK(BM_ReplayOurs)->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMillisecond);

// SDL's renderer for the frame size; false (the benchmark skipped) when SDL cannot make one.
bool sdlReady(const SdlReplay& sdl, benchmark::State& state) {
    if (!sdl.ready()) state.SkipWithError("no SDL software renderer");
    return sdl.ready();
}

void BM_ReplaySdl(benchmark::State& state) {
    RecordedScreens& s = screens();
    const DrawList& list = s.list(static_cast<int>(state.range(0)));
    SdlReplay sdl(s.width, s.height);
    // The return must come before the timing loop, since replay() needs a live renderer.
    if (!sdlReady(sdl, state)) return;
    for (auto _ : state) sdl.replay(list);
    state.SetLabel(screenName(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ReplaySdl)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// Both replays alternating, for the ratio ours / SDL (goal: at most 0.8).
void BM_RatioToSdl(benchmark::State& state) {
    RecordedScreens& s = screens();
    const DrawList& list = s.list(static_cast<int>(state.range(0)));
    SdlReplay sdl(s.width, s.height);
    if (!sdlReady(sdl, state)) return;
    Image frame(s.width, s.height);
    using Clock = std::chrono::steady_clock;
    // The braces matter: a duration left without an initialiser starts with an indeterminate
    // value.
    Clock::duration ours{}, theirs{};
    // Taking turns within each iteration exposes both sides to the same changes in machine load,
    // which two separate runs would not. The middle time stamp ends one measurement and starts the
    // other.
    for (auto _ : state) {
        const auto t0 = Clock::now();
        replayOurs(list, frame, true);
        benchmark::DoNotOptimize(frame.data());
        const auto t1 = Clock::now();
        sdl.replay(list);
        const auto t2 = Clock::now();
        ours += t1 - t0;
        theirs += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = std::chrono::duration<double, std::milli>(ours).count() / n;
    state.counters["sdl_ms"] = std::chrono::duration<double, std::milli>(theirs).count() / n;
    // Both totals count ticks of the same clock, so the unit cancels: 6 ms against 10 ms gives
    // 0.6.
    state.counters["ratio"] = static_cast<double>(ours.count()) / static_cast<double>(theirs.count());
    state.SetLabel(screenName(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_RatioToSdl)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace
