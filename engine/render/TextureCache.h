#pragma once
// Textures by path. The cache holds one reference; sprites hold their own, so removing a
// texture from the cache never breaks a sprite showing it.
#include <map>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Texture2D;

class TextureCache {
public:
    static TextureCache* getInstance();
    static void reset();

    // Loads the texture once; later calls return the cached one. Null when unreadable.
    Texture2D* addImage(const std::string& path);
    // Caches a texture under a key (replacing one held there).
    void addTexture(Texture2D* texture, const std::string& key);
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops every texture nothing else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t textureCount() const { return textures_.size(); }

private:
    TextureCache() = default;
    std::map<std::string, RefPtr<Texture2D>> textures_;
};

}  // namespace engine
