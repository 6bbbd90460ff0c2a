/*
 * Starts SDL_ttf and SDL_image on first request and remembers the outcome in function-local
 * statics, so a failure is logged once and returned to every later caller without another attempt.
 */
#include "desktop/core/render/SdlLibraries.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/base/Log.h"

namespace desktop {

bool SdlLibraries::ensureTtf() {
    static const bool ok = [] {
        if (TTF_Init() == 0) return true;
        engine::log("desktop: SDL_ttf cannot start: %s", TTF_GetError());
        return false;
    }();
    return ok;
}

bool SdlLibraries::ensureImage() {
    static const bool ok = [] {
        const int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
        // IMG_Init reports the formats it has ready, so both bits are checked.
        if ((IMG_Init(wanted) & wanted) == wanted) return true;
        engine::log("desktop: SDL_image lacks PNG or JPEG support: %s", IMG_GetError());
        return false;
    }();
    return ok;
}

}  // namespace desktop
