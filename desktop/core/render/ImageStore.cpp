/*
 * Looks pictures up by the texture's path and fills a miss by reading and decoding the content, or
 * by painting a placeholder. Either result is kept, so a bad picture is not read again until
 * clear().
 */
#include "desktop/core/render/ImageStore.h"

#include <algorithm>

#include "desktop/core/ContentBytes.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

namespace desktop {

Image ImageStore::placeholder(int width, int height) {
    // At least 1 x 1, so the result is never empty and the border loops have a pixel to write.
    Image out(std::max(1, width), std::max(1, height), Rgba{200, 200, 210, 255});
    const Rgba border{110, 110, 130, 255};
    for (int x = 0; x < out.width(); ++x) {
        out.set(x, 0, border);
        out.set(x, out.height() - 1, border);
    }
    for (int y = 0; y < out.height(); ++y) {
        out.set(0, y, border);
        out.set(out.width() - 1, y, border);
    }
    return out;
}

const Image* ImageStore::imageFor(const engine::Texture2D* texture) {
    if (!texture) return nullptr;
    const std::string& key = texture->getPath();
    const auto found = images_.find(key);
    if (found != images_.end()) return &found->second;

    Image image;
    if (const auto bytes = readContentBytes(key)) image = Image::decode(*bytes);
    // Covers both a failed read and a failed decode.
    if (image.empty()) {
        engine::log("desktop: picture \"%s\" cannot be decoded; drawn as a placeholder", key.c_str());
        image = placeholder(texture->getPixelsWide(), texture->getPixelsHigh());
    } else if (image.width() != texture->getPixelsWide() || image.height() != texture->getPixelsHigh()) {
        // A size mismatch is only logged; the decoded picture is used at its own size.
        engine::log("desktop: picture \"%s\" decodes as %d x %d, its header said %d x %d", key.c_str(), image.width(),
                    image.height(), texture->getPixelsWide(), texture->getPixelsHigh());
    }
    // Map entries do not move when others are added, so the pointer holds until clear().
    return &images_.emplace(key, std::move(image)).first->second;
}

}  // namespace desktop
