/*
 * Loads sprite sheets and hands out their frames by name. A sheet goes through addFramesFromSheet,
 * which finds its picture, creates the frames and files them in the shared name map. Two more
 * records back this up: which frames came from which sheet, and which sheets count as loaded.
 * Removal works from these records, so they must change together; a sheet still marked as loaded
 * is not read again.
 */
#include "engine/render/SpriteFrameCache.h"

#include <cstdlib>

#include "engine/base/ContentFaults.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {
// The numbers of a "{{x,y},{w,h}}" or "{w,h}" text, in order.
std::vector<float> numbersIn(const std::string& text) {
    std::vector<float> out;
    const char* p = text.c_str();
    while (*p) {
        // Braces, commas and spaces are skipped, so "{{2,4},{30,16}}" gives 2, 4, 30, 16.
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            const float v = std::strtof(p, &end);
            // A sign or dot with no digits after it converts nothing; stepping over it keeps the
            // loop from standing still.
            if (end == p) {
                ++p;
                continue;
            }
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

float number(const ValueMap& m, const char* key) {
    const auto it = m.find(key);
    return it == m.end() ? 0.0f : it->second.asFloat();
}

std::string text(const ValueMap& m, const char* key) {
    const auto it = m.find(key);
    return it == m.end() ? std::string() : it->second.asString();
}

// A frame's rectangle: "frame" = "{{x,y},{w,h}}", or the keys x, y, width, height.
bool frameRect(const ValueMap& f, Rect& rect) {
    // The "frame" key wins over separate keys and must hold exactly four numbers. With separate
    // keys, a missing x or y counts as 0, but width and height must both be there.
    if (f.count("frame")) {
        const std::vector<float> n = numbersIn(text(f, "frame"));
        if (n.size() != 4) return false;
        rect = Rect(n[0], n[1], n[2], n[3]);
    } else if (f.count("width") && f.count("height")) {
        rect = Rect(number(f, "x"), number(f, "y"), number(f, "width"), number(f, "height"));
    } else {
        return false;
    }
    return rect.size.width >= 0.0f && rect.size.height >= 0.0f;
}

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string defaultTexturePath(const std::string& plist) {
    const std::size_t dot = plist.rfind('.');
    const std::size_t slash = plist.rfind('/');
    // A dot counts only after the last slash: "a.b/sheet" has no extension and becomes
    // "a.b/sheet.png", while "a/sheet.plist" becomes "a/sheet.png".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? plist.substr(0, dot) : plist) + ".png";
}
}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return instance;
}

void SpriteFrameCache::reset() {
    SpriteFrameCache* cache = getInstance();
    cache->frames_.clear();
    cache->framesBySheet_.clear();
    cache->loadedSheets_.clear();
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    addFramesFromSheet(plist, std::string(), nullptr);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    addFramesFromSheet(plist, textureFile, nullptr);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (!texture) {
        log("SpriteFrameCache: no texture for sheet \"%s\"", plist.c_str());
        return;
    }
    addFramesFromSheet(plist, std::string(), texture);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return loadedSheets_.count(plist) > 0;
}

void SpriteFrameCache::addFramesFromSheet(const std::string& plist, const std::string& textureFile,
                                          Texture2D* texture) {
    // Only the sheet's path is compared, so a second call with another picture changes nothing
    // until the sheet is removed.
    if (loadedSheets_.count(plist)) return;  // already loaded: a lookup only
    const ValueMap sheet = FileUtils::isFileExist(plist) ? FileUtils::getValueMapFromFile(plist) : ValueMap();
    const auto framesIt = sheet.find("frames");
    if (framesIt == sheet.end() || framesIt->second.getType() != Value::Type::MAP) {
        logContentFault(plist, "SpriteFrameCache: sheet \"%s\" is missing or has no frames", plist.c_str());
        return;
    }
    RefPtr<Texture2D> tex(texture);
    // The picture is chosen in order: the texture passed in, the path passed in, the name in the
    // sheet's metadata (taken relative to the sheet's directory), then the sheet's own path with
    // ".png".
    if (!tex) {
        std::string path = textureFile;
        if (path.empty()) {
            const auto metaIt = sheet.find("metadata");
            const std::string named =
                metaIt == sheet.end() ? std::string() : text(metaIt->second.mapRef(), "textureFileName");
            path = named.empty() ? defaultTexturePath(plist) : directoryOf(plist) + named;
        }
        tex = TextureCache::getInstance()->addImage(path);
        if (!tex) {
            logContentFault(plist, "SpriteFrameCache: picture \"%s\" of sheet \"%s\" cannot be read", path.c_str(),
                            plist.c_str());
            return;
        }
    }

    auto& added = framesBySheet_[plist];
    for (const auto& [name, value] : framesIt->second.mapRef()) {
        const ValueMap& f = value.mapRef();
        Rect rect;
        // One bad frame is skipped and the rest of the sheet still loads.
        if (!frameRect(f, rect)) {
            logContentFault(plist, "SpriteFrameCache: frame \"%s\" of \"%s\" has no rectangle; skipped", name.c_str(),
                            plist.c_str());
            continue;
        }
        const std::vector<float> offset = numbersIn(text(f, "offset"));
        const std::vector<float> source = numbersIn(text(f, "sourceSize"));
        const auto rotatedIt = f.find("rotated");
        const bool rotated = rotatedIt != f.end() && rotatedIt->second.asBool();
        // Without exactly two numbers the offset is zero, and the original size falls back to the
        // rectangle's, as for an untrimmed picture.
        const Vec2 off = offset.size() == 2 ? Vec2(offset[0], offset[1]) : Vec2::ZERO;
        const Size original = source.size() == 2 ? Size(source[0], source[1]) : rect.size;
        SpriteFrame* frame = SpriteFrame::createWithTexture(tex.get(), rect, rotated, off, original);
        if (!frame) continue;
        // A frame of the same name from another sheet is replaced. The older sheet's record still
        // lists the name but points to the old frame, which is why removal compares frames as well
        // as names.
        frames_[name] = frame;
        // Recorded weakly, so that this list does not keep frames alive or upset the count test in
        // removeUnusedSpriteFrames.
        added.emplace_back(name, WeakRef<SpriteFrame>(frame));
    }
    // Reached only after the sheet and its picture were found, so a sheet that failed is tried
    // again on the next call.
    loadedSheets_.insert(plist);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) {
        log("SpriteFrameCache::addSpriteFrame: frame is null (\"%s\")", name.c_str());
        return;
    }
    frames_[name] = frame;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    const auto it = framesBySheet_.find(plist);
    if (it != framesBySheet_.end()) {
        for (const auto& [name, frame] : it->second) {
            const auto f = frames_.find(name);
            // If sheets A and B both define "x" and B came later, removing A leaves B's "x" in
            // place.
            if (f != frames_.end() && f->second.get() == frame.get()) frames_.erase(f);
        }
        framesBySheet_.erase(it);
    }
    loadedSheets_.erase(plist);
}

// The sheet stays marked as loaded, so adding it again does not bring this frame back; remove the
// whole sheet first.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // A count of 1 means that the cache's own reference is the last one.
    std::erase_if(frames_, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
    // Sheets whose frames are all gone may load again.
    for (auto it = framesBySheet_.begin(); it != framesBySheet_.end();) {
        // Stays false when each of the sheet's names is gone or now belongs to another frame; one
        // surviving frame keeps the sheet loaded.
        bool any = false;
        for (const auto& [name, frame] : it->second) {
            const auto f = frames_.find(name);
            if (f != frames_.end() && f->second.get() == frame.get()) any = true;
        }
        if (any) {
            ++it;
        } else {
            // Must come before the erase below, which destroys the key being read here.
            loadedSheets_.erase(it->first);
            it = framesBySheet_.erase(it);
        }
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    framesBySheet_.clear();
    loadedSheets_.clear();
}

// Logs a missing name, while findSpriteFrame stays silent for callers that only probe. Both return
// a bare pointer, so a caller that keeps the frame beyond its removal from the cache needs its own
// reference.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    SpriteFrame* frame = findSpriteFrame(name);
    if (!frame) logContentFault(name, "SpriteFrameCache: no sprite frame \"%s\"", name.c_str());
    return frame;
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    const auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

}  // namespace engine
