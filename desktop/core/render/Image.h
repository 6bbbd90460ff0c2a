#pragma once
// An RGBA picture in memory: 8 bits a channel, straight (not premultiplied) alpha, rows top down.
#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    Rgba* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_); }
    const Rgba* row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    Rgba at(int x, int y) const { return row(y)[x]; }
    void set(int x, int y, Rgba c) { row(y)[x] = c; }
    void fill(Rgba c);
    Rgba* data() { return pixels_.data(); }
    const Rgba* data() const { return pixels_.data(); }

    // Decodes a PNG or JPEG; an empty image when the bytes are not one.
    static Image decode(const std::string& bytes);
    // Writes a PNG; false (and a log line) when the file cannot be written.
    bool savePng(const std::string& path) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba> pixels_;
};

}  // namespace desktop
