/*
 * Supplies the loaders with value checks, frame and picture lookups, and log lines that name the
 * layout being read. Failures are logged here and returned as false or null, so a caller can
 * simply leave the property out. The `consequence` text completes the log line with what the node
 * will lack.
 */
#include "engine/layout/LoaderHelpers.h"

#include <nlohmann/json.hpp>

#include "engine/base/ContentFaults.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine::loader_helpers {

const std::string& sourceOf(const LayoutPropertyContext& context) {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::string kUnknown = "<layout>";
    return context.reader ? context.reader->getSourceName() : kUnknown;
}

void logBadValue(const LayoutPropertyContext& context, const char* kind, const std::string& name) {
    logContentFault(sourceOf(context), "LayoutReader: %s: bad value of property \"%s\" of a %s; skipped",
                    sourceOf(context).c_str(), name.c_str(), kind);
}

bool isOneOf(const std::string& name, std::initializer_list<const char*> names) {
    for (const char* candidate : names)
        if (name == candidate) return true;
    return false;
}

// True means only that the value was a usable name: the result of adding the sheet is not looked
// at, and a frame that is still missing shows up later in findFrame.
bool loadSheet(const LayoutPropertyContext& context, const char* kind, const nlohmann::json& value) {
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        logBadValue(context, kind, "sheet");
        return false;
    }
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(value.get<std::string>());
    return true;
}

SpriteFrame* findFrame(const LayoutPropertyContext& context, const std::string& name, const std::string& consequence) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->findSpriteFrame(name);
    if (!frame)
        logContentFault(sourceOf(context), "LayoutReader: %s: sprite frame \"%s\" not found; %s",
                        sourceOf(context).c_str(), name.c_str(), consequence.c_str());
    return frame;
}

// Meant to be called after loading has failed: it only tests whether the file exists, so for a
// good picture it would also answer "cannot be read".
const char* pictureFault(const std::string& file) {
    return FileUtils::isFileExist(file) ? "cannot be read" : "not found";
}

SpriteFrame* pictureFrame(const LayoutPropertyContext& context, const std::string& file,
                          const std::string& consequence) {
    // The cache is asked only for files that exist; a missing one goes straight to the log line
    // below.
    Texture2D* texture = FileUtils::isFileExist(file) ? TextureCache::getInstance()->addImage(file) : nullptr;
    if (!texture) {
        logContentFault(sourceOf(context), "LayoutReader: %s: picture \"%s\" %s; %s", sourceOf(context).c_str(),
                        file.c_str(), pictureFault(file), consequence.c_str());
        return nullptr;
    }
    // The frame covers the full texture: a content size of 64 by 32 gives the rectangle (0, 0, 64,
    // 32).
    const Size size = texture->getContentSize();
    return SpriteFrame::createWithTexture(texture, Rect(0.0f, 0.0f, size.width, size.height));
}

}  // namespace engine::loader_helpers
