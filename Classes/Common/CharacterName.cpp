/*
 * Makes a sprite that shows the name plate for a character type. init loads the plate sheet, then
 * looks up the frame that plateFrameName chooses; it succeeds even when that frame is missing.
 */
#include "Common/CharacterName.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

namespace common {

CharacterName* CharacterName::create(int type) { return engine::createAutoreleased<CharacterName>(type); }

CharacterName::~CharacterName() = default;

// The frame number is not the type: types 1 to 3 use the number one lower, so 2 gives
// "chara_name01.png", while 4 keeps its own and 03 serves the rest.
const char* CharacterName::plateFrameName(int type) {
    switch (type) {
        case 1:
            return "chara_name00.png";
        case 2:
            return "chara_name01.png";
        case 3:
            return "chara_name02.png";
        case 4:
            return "chara_name04.png";
        default:
            return "chara_name03.png";
    }
}

bool CharacterName::init(int type) {
    if (!engine::Sprite::init()) return false;
    engine::log("CharacterName::~init");
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // The sheet has to be in the cache before the lookup by name below.
    cache->addSpriteFramesWithFile(kPlateSheet);
    engine::log("CharacterName::~__getCharacterName [%d]", type);
    // A missing frame is logged by the cache and leaves an empty plate.
    if (engine::SpriteFrame* frame = cache->getSpriteFrameByName(plateFrameName(type))) setSpriteFrame(frame);
    return true;
}

}  // namespace common
