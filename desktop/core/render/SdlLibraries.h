#pragma once
// Starts the parts of SDL the runner uses, once per process, and leaves them running until
// the process ends (fonts and pictures may be used from any later frame).
namespace desktop {

class SdlLibraries {
public:
    // Fonts (SDL_ttf). False with a log line when it cannot start.
    static bool ensureTtf();
    // Picture decoding and writing (SDL_image, PNG and JPEG).
    static bool ensureImage();
};

}  // namespace desktop
