#pragma once
// A picture known by its path and pixel size. Headless, nothing is decoded: the size comes
// from the PNG or JPEG header.
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Types.h"

namespace engine {

class Texture2D : public Ref {
public:
    // Reads the header of the picture at the content path; null and a log line when the file
    // is missing or not a PNG or JPEG.
    static Texture2D* createWithFile(const std::string& path);
    // A texture of a given size without a file (tests, generated pictures).
    static Texture2D* createWithSize(const std::string& key, int pixelsWide, int pixelsHigh);
    bool init(const std::string& path, int pixelsWide, int pixelsHigh);

    const std::string& getPath() const { return path_; }
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    // In points (pixels ÷ the content scale factor).
    Size getContentSize() const;
    Size getContentSizeInPixels() const;

private:
    std::string path_;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
};

}  // namespace engine
