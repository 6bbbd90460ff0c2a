/*
 * Shares textures by key, loading a file on its first request and holding a reference until the
 * entry is removed. Returned pointers are borrowed from that reference.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache* instance = new TextureCache();
    return instance;
}

void TextureCache::reset() { getInstance()->textures_.clear(); }

Texture2D* TextureCache::addImage(const std::string& path) {
    // The path text is the key as given, so two spellings of one file load twice.
    if (const auto it = textures_.find(path); it != textures_.end()) return it->second.get();
    Texture2D* texture = Texture2D::createWithFile(path);
    // Failures are not stored, so the next request tries the file again.
    if (!texture) return nullptr;
    textures_[path] = texture;
    return texture;
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key) {
    if (!texture) {
        log("TextureCache::addTexture: texture is null (\"%s\")", key.c_str());
        return;
    }
    textures_[key] = texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    const auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    // One texture may sit under several keys; all its entries go.
    std::erase_if(textures_, [&](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeTextureForKey(const std::string& key) { textures_.erase(key); }

void TextureCache::removeUnusedTextures() {
    // A count of 1 means that only this map still holds the texture.
    std::erase_if(textures_, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace engine
