#pragma once
// Frames by name, loaded from sheets (see docs/sprite-sheet-format.md).
//
// Adding a sheet that is already loaded costs a lookup. Removing a sheet drops the cache's
// references only: sprites and animations still showing its frames keep them. A sheet
// removed and added again loads again.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void reset();

    // The texture is the sheet's "metadata.textureFileName" (next to the sheet), else the
    // sheet's path with ".png". A missing or malformed sheet logs and adds nothing.
    void addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    void addSpriteFrames(const std::string& plist) { addSpriteFramesWithFile(plist); }
    void addSpriteFrames(const std::string& plist, const std::string& textureFile) {
        addSpriteFramesWithFile(plist, textureFile);
    }
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Harmless for a sheet that was never added.
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);
    // Drops frames nothing else holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

    // Null and a log line when missing.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // Null without logging.
    SpriteFrame* findSpriteFrame(const std::string& name) const;
    std::size_t frameCount() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    void addFramesFromSheet(const std::string& plist, const std::string& textureFile, Texture2D* texture);

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    // Which frames each sheet put in the cache (a later sheet may replace a name).
    std::map<std::string, std::vector<std::pair<std::string, WeakRef<SpriteFrame>>>> framesBySheet_;
    std::set<std::string> loadedSheets_;
};

}  // namespace engine
