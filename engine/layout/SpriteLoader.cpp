/*
 * Applies the sprite properties of a layout node, one per call. The flips take a boolean and are
 * dealt with first; "sheet", "frame" and "file" then share one check for a non-empty string. A
 * sheet only fills the shared SpriteFrameCache, from which a later "frame" call takes its frame,
 * so the sheet has to come first.
 */
#include "engine/layout/SpriteLoader.h"

#include <nlohmann/json.hpp>

#include "engine/base/ContentFaults.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LayoutValues.h"
#include "engine/layout/LoaderHelpers.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace lv = layout_values;

bool SpriteLoader::applyProperty(Node* node, const std::string& name, const nlohmann::json& value,
                                 const LayoutPropertyContext& context) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    const bool ours = name == "sheet" || name == "frame" || name == "file" || name == "flipX" || name == "flipY";
    // Tested before the cast result is looked at, so the base loader's properties still work on a
    // node that is not a sprite.
    if (!ours) return NodeLoader::applyProperty(node, name, value, context);
    // The context may come without a reader; log lines then carry this placeholder name.
    const std::string source = context.reader ? context.reader->getSourceName() : "<layout>";
    if (!sprite) {
        logContentFault(source, "LayoutReader: %s: property \"%s\" needs a sprite; skipped", source.c_str(),
                        name.c_str());
        return true;
    }
    if (name == "flipX" || name == "flipY") {
        const auto flip = lv::toBool(value);
        if (!flip) {
            logContentFault(source, "LayoutReader: %s: bad value of property \"%s\"; skipped", source.c_str(),
                            name.c_str());
        } else if (name == "flipX") {
            sprite->setFlippedX(*flip);
        } else {
            sprite->setFlippedY(*flip);
        }
        return true;
    }
    const auto text = lv::toString(value);
    if (!text || text->empty()) {
        logContentFault(source, "LayoutReader: %s: bad value of property \"%s\"; skipped", source.c_str(),
                        name.c_str());
        return true;
    }
    if (name == "sheet") {
        // No result is examined here. A frame the sheet did not supply shows up when "frame" is
        // applied and logged as not found.
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(*text);
    } else if (name == "frame") {
        SpriteFrame* frame = SpriteFrameCache::getInstance()->findSpriteFrame(*text);
        if (!frame) {
            logContentFault(source, "LayoutReader: %s: sprite frame \"%s\" not found; the sprite stays empty",
                            source.c_str(), text->c_str());
            // Leaves before setSpriteFrame, so the sprite is never given a null frame.
            return true;
        }
        sprite->setSpriteFrame(frame);
    } else {
        // Checked first, so a missing picture gives one line, not the texture's as well.
        Texture2D* texture = FileUtils::isFileExist(*text) ? TextureCache::getInstance()->addImage(*text) : nullptr;
        // Null covers both a file that does not exist and one that gave no texture; pictureFault
        // supplies the wording for the log line.
        if (!texture) {
            logContentFault(source, "LayoutReader: %s: picture \"%s\" %s; the sprite stays empty", source.c_str(),
                            text->c_str(), loader_helpers::pictureFault(*text));
            return true;
        }
        sprite->setTexture(texture);
    }
    return true;
}

}  // namespace engine
