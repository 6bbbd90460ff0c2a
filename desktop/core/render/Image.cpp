/*
 * Holds pixels in one block without gaps between rows and moves them to and from SDL_image through
 * temporary surfaces. Decoding copies the pixels out of SDL's surface, while saving lets a surface
 * borrow them. Failures come back as an empty image or false, not as exceptions.
 */
#include "desktop/core/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "desktop/core/render/SdlLibraries.h"
#include "engine/base/Log.h"

namespace desktop {
namespace {
// RGBA byte order in memory whatever the machine's endianness.
constexpr Uint32 kRgbaFormat = SDL_PIXELFORMAT_RGBA32;
}  // namespace

// Negative sizes become 0. The pixel count uses the members, not the arguments, so width_ and
// height_ must stay declared before pixels_.
Image::Image(int width, int height, Rgba fill)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

void Image::fill(Rgba c) {
    for (Rgba& p : pixels_) p = c;
}

Image Image::decode(const std::string& bytes) {
    SdlLibraries::ensureImage();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return {};
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return {};
    // Whatever the file's format, this gives four bytes a pixel in the order of Rgba, which the
    // plain memory copy below needs.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, kRgbaFormat, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return {};
    Image out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Surface rows may be padded, so the source steps by pitch and each row is copied
        // separately.
        const auto* src =
            static_cast<const unsigned char*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        std::memcpy(out.row(y), src, static_cast<std::size_t>(rgba->w) * sizeof(Rgba));
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

bool Image::savePng(const std::string& path) const {
    if (empty()) {
        engine::log("Image: nothing to write to \"%s\"", path.c_str());
        return false;
    }
    // The surface only points at pixels_; freeing it later leaves them alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba*>(pixels_.data()), width_, height_, 32,
                                                              width_ * 4, kRgbaFormat);
    if (!surface) {
        engine::log("Image: cannot wrap the picture for \"%s\": %s", path.c_str(), SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) engine::log("Image: cannot write \"%s\": %s", path.c_str(), SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace desktop
