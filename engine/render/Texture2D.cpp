/*
 * Builds textures from a picture file's header or from a given size, and keeps just the path and
 * pixel size. Sizes in points are worked out on each call from the director's current scale
 * factor, so they follow a change of it.
 */
#include "engine/render/Texture2D.h"

#include "engine/base/ContentFaults.h"
#include "engine/base/FileIo.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/ImageHeader.h"
#include "engine/scene/Director.h"

namespace engine {

Texture2D* Texture2D::createWithFile(const std::string& path) {
    std::string bytes;
    // A missing file and a failed read end in the same logged fault and null.
    if (!FileUtils::isFileExist(path) || !readWholeFile(FileUtils::fullPathForFilename(path), bytes)) {
        logContentFault(path, "Texture2D: picture \"%s\" not found", path.c_str());
        return nullptr;
    }
    const std::optional<ImageSize> size = readImageSize(bytes);
    if (!size) {
        logContentFault(path, "Texture2D: \"%s\" is not a PNG or JPEG picture", path.c_str());
        return nullptr;
    }
    // The result is autoreleased: a caller that keeps it past the pool's drain must hold a
    // reference.
    return createAutoreleased<Texture2D>(path, size->width, size->height);
}

Texture2D* Texture2D::createWithSize(const std::string& key, int pixelsWide, int pixelsHigh) {
    if (pixelsWide <= 0 || pixelsHigh <= 0) {
        log("Texture2D: refused size %d x %d for \"%s\"", pixelsWide, pixelsHigh, key.c_str());
        return nullptr;
    }
    return createAutoreleased<Texture2D>(key, pixelsWide, pixelsHigh);
}

bool Texture2D::init(const std::string& path, int pixelsWide, int pixelsHigh) {
    path_ = path;
    pixelsWide_ = pixelsWide;
    pixelsHigh_ = pixelsHigh;
    return true;
}

Size Texture2D::getContentSize() const {
    // A 200 x 100 pixel picture at factor 2 measures 100 x 50 points.
    return getContentSizeInPixels() / Director::getInstance()->getContentScaleFactor();
}

Size Texture2D::getContentSizeInPixels() const {
    return Size(static_cast<float>(pixelsWide_), static_cast<float>(pixelsHigh_));
}

}  // namespace engine
