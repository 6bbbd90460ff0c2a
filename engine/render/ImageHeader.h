#pragma once
// Reads the pixel size from a PNG or JPEG header without decoding the picture.
#include <optional>
#include <string_view>

namespace engine {

struct ImageSize {
    int width = 0;
    int height = 0;
};

// Nothing for data that is not a complete enough PNG or JPEG header.
std::optional<ImageSize> readImageSize(std::string_view bytes);

}  // namespace engine
