#pragma once
// The decoded pictures behind textures. Headless, the engine only reads picture headers; the
// renderer decodes a picture the first time it is drawn and keeps it. A texture without a
// readable picture (made from a size, or a file that does not decode) draws as a plain
// placeholder of the texture's size, logged once.
#include <map>
#include <string>

#include "desktop/core/render/Image.h"

namespace engine {
class Texture2D;
}

namespace desktop {

class ImageStore {
public:
    // Never null for a texture; null for a null texture.
    const Image* imageFor(const engine::Texture2D* texture);
    void clear() { images_.clear(); }
    std::size_t size() const { return images_.size(); }

    // A light panel with a darker border: what an unreadable picture looks like.
    static Image placeholder(int width, int height);

private:
    std::map<std::string, Image> images_;
};

}  // namespace desktop
