/*
 * Recognises PNG and JPEG data by its leading bytes and reads the dimensions from the header. A
 * PNG has them at fixed offsets, while a JPEG is walked segment by segment until a frame header
 * appears. The big-endian helpers do no bounds checks, so their callers compare against the data
 * size first.
 */
#include "engine/render/ImageHeader.h"

#include <cstdint>

namespace engine {
namespace {
uint32_t be32(std::string_view b, std::size_t at) {
    // Going through uint8_t matters where char is signed: a byte of 0x80 or more would otherwise
    // sign-extend over the higher bytes.
    return (static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 8) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3]));
}

uint32_t be16(std::string_view b, std::size_t at) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 8) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1]));
}

std::optional<ImageSize> pngSize(std::string_view b) {
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    if (b.size() < 24 || b.substr(12, 4) != "IHDR") return std::nullopt;
    const uint32_t w = be32(b, 16);
    const uint32_t h = be32(b, 20);
    // Larger values would not fit the int fields of ImageSize.
    if (w == 0 || h == 0 || w > 0x7fffffffU || h > 0x7fffffffU) return std::nullopt;
    return ImageSize{static_cast<int>(w), static_cast<int>(h)};
}

bool isStartOfFrame(uint8_t marker) {
    // SOF0..SOF15 without DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<ImageSize> jpegSize(std::string_view b) {
    // Skips the two-byte start marker already matched by readImageSize.
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<uint8_t>(b[at]) != 0xFF) return std::nullopt;
        const auto marker = static_cast<uint8_t>(b[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // These markers stand alone with no length field, so only their own two bytes are skipped.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // end or scan before a frame header
        const uint32_t length = be16(b, at + 2);
        if (length < 2) return std::nullopt;
        if (isStartOfFrame(marker)) {
            // Nine bytes reach the end of the width: marker 2, length 2, precision 1, height 2,
            // width 2. Height comes before width.
            if (at + 9 > b.size()) return std::nullopt;
            const uint32_t h = be16(b, at + 5);
            const uint32_t w = be16(b, at + 7);
            if (w == 0 || h == 0) return std::nullopt;
            return ImageSize{static_cast<int>(w), static_cast<int>(h)};
        }
        // The length counts its own two bytes but not the marker: a segment at offset 2 with
        // length 16 puts the next marker at 20.
        at += 2 + length;
    }
    return std::nullopt;
}
}  // namespace

std::optional<ImageSize> readImageSize(std::string_view bytes) {
    static constexpr std::string_view kPng("\x89PNG\r\n\x1a\n", 8);
    if (bytes.size() >= 8 && bytes.substr(0, 8) == kPng) return pngSize(bytes);
    if (bytes.size() >= 3 && static_cast<uint8_t>(bytes[0]) == 0xFF && static_cast<uint8_t>(bytes[1]) == 0xD8)
        return jpegSize(bytes);
    return std::nullopt;
}

}  // namespace engine
