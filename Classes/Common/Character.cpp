/*
 * Builds a talk character from a table row for its type and then changes the look of its parts.
 * Creation loads the row's sheet, reads the layout and adds it as a hidden child whose tag comes
 * from the type. setCharacter later stores that tag and shows the layout; the dressing, shading
 * and fading methods find the layout through the stored tag, so before that call they do nothing.
 * The layout is also given playAnime as its callback, which applies the look recorded for the
 * current animation state again.
 */
#include "Common/Character.h"

#include <cstdio>

#include "Common/LayoutCharacter.h"
#include "Common/LayoutCharacterLoader.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace common {
namespace {

struct TalkCharacterFiles {
    int type;
    const char* partsSheet;  // null: the type's frames come with its layout
    const char* layoutFile;
};

constexpr TalkCharacterFiles kFiles[] = {
    {1, "ccbResources/TextBox/Characters/hati/hatiParts.plist", "ccbItems/Chara01.ccbi"},
    {2, "ccbResources/TextBox/Characters/rufus/rufusParts.plist", "ccbItems/Chara02.ccbi"},
    {3, "ccbResources/TextBox/Characters/volk/volkParts.plist", "ccbItems/Chara03.ccbi"},
    {4, nullptr, "ccbItems/Chara04.ccbi"},
    {5, nullptr, "ccbItems/Chara05.ccbi"},
};

// The part's picture is multiplied by these tints: white leaves it unchanged, while 166 of 255
// dims it to about 65 percent.
const engine::Color3B kFullColour(255, 255, 255);
const engine::Color3B kShadeGrey(166, 166, 166);

}  // namespace

Character* Character::create(GameSetting::characterTypeTag type) { return engine::createAutoreleased<Character>(type); }

Character::~Character() = default;

// The type must match a table row; 0 or 6, for example, matches none and fails, as does a layout
// that cannot be read.
bool Character::init(GameSetting::characterTypeTag type) {
    if (!engine::Sprite::init()) return false;
    engine::log("Character::~init");
    for (const TalkCharacterFiles& files : kFiles) {
        if (files.type == type) return __addCharacter(files.partsSheet, files.layoutFile, type);
    }
    engine::log("Character: type %d has no layout; no character made", static_cast<int>(type));
    return false;
}

bool Character::__addCharacter(const char* sheet, const std::string& layoutFile, int type) {
    // Loaded before the layout is read, so the sheet's frames are already in the cache when they
    // are looked up by name.
    if (sheet) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);

    char className[16];
    // Type 3 asks for the class "charaNode03".
    std::snprintf(className, sizeof className, "charaNode%02d", type);
    LayoutCharacter* layout = LayoutCharacter::readLayout(className, LayoutCharacterLoader::loader(), layoutFile);
    if (!layout) return false;
    layout->setCallBackHandler(this, &Character::playAnime);

    // The tag must be built exactly as in setCharacter, or the layout is never found again: type 3
    // gives 103 in both places.
    addChild(layout, 0, type + kLayoutTagOffset);
    setContentSize(layout->getContentSize());
    setAnchorPoint(layout->getAnchorPoint());
    layout->setVisible(false);
    // The character's own opacity must stop at the layout node, whatever the layout says.
    layout->setCascadeOpacityEnabled(false);

    setCascadeOpacityEnabled(true);
    setOpacity(0);
    return true;
}

LayoutCharacter* Character::getLayoutCharacter() const {
    return dynamic_cast<LayoutCharacter*>(getChildByTag(layoutTag_));
}

// Visits the direct children of the layout node, whether or not they have a getter of their own;
// nodes deeper down are not touched.
template <class Fn>
void Character::forEachPart(Fn fn) const {
    LayoutCharacter* layout = getLayoutCharacter();
    if (!layout) return;
    for (engine::Node* part : layout->getChildren()) fn(part);
}

// This selects a layout and does not load one. On a character created as type 1, passing 2 looks
// for tag 102, finds nothing, and later dressing calls are ignored until the right type is set.
void Character::setCharacter(GameSetting::characterTypeTag type) {
    engine::log("Character::setCharacter[%d]", static_cast<int>(type));
    layoutTag_ = type + kLayoutTagOffset;
    setVisibleCharacter(true);
}

void Character::setVisibleCharacter(bool visible) {
    if (LayoutCharacter* layout = getLayoutCharacter()) layout->setVisible(visible);
}

void Character::__setImageTexture(engine::Sprite* part, const std::string& path) {
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(path);
    if (!texture) return;  // the cache has logged the missing picture
    part->setTexture(texture);
    const engine::Size size = texture->getContentSize();
    // The part may still have the rectangle of an earlier picture, so it is reset to cover the
    // whole new texture.
    part->setTextureRect(engine::Rect(0.0f, 0.0f, size.width, size.height));
}

void Character::__setImageItem(engine::Sprite* part, const std::string& name) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) return;  // the cache has logged the missing frame
    part->setTexture(frame->getTexture());
    part->setTextureRect(frame->getRect());
    part->setSpriteFrame(frame);
}

// The name is tested before the visibility, so an empty name can't even hide a part. Hiding
// returns before any picture is looked up. When a lookup fails, the part is already visible and
// keeps its former picture.
void Character::setPartImage(engine::Sprite* part, const std::string& name, bool visible, bool isFile) {
    if (name.empty() || !part) return;
    part->setVisible(visible);
    if (!visible) return;
    if (isFile) {
        __setImageTexture(part, name);
    } else {
        __setImageItem(part, name);
    }
}

// A missing layout is passed on as a null part, which setPartImage ignores; the eye, eyebrow and
// mouth setters rely on the same check.
void Character::setImageItemBody(const std::string& path, bool visible) {
    LayoutCharacter* layout = getLayoutCharacter();
    setPartImage(layout ? layout->getBody() : nullptr, path, visible, true);
}

void Character::setImageItemMe(const std::string& name, bool visible) {
    LayoutCharacter* layout = getLayoutCharacter();
    setPartImage(layout ? layout->getMe() : nullptr, name, visible, false);
}

void Character::setImageItemMayu(const std::string& name, bool visible) {
    LayoutCharacter* layout = getLayoutCharacter();
    setPartImage(layout ? layout->getMayu() : nullptr, name, visible, false);
}

void Character::setImageItemKuchi(const std::string& name, bool visible) {
    LayoutCharacter* layout = getLayoutCharacter();
    setPartImage(layout ? layout->getKuchi() : nullptr, name, visible, false);
}

// The extra parts are only switched on and off; their pictures are left alone.
void Character::setImageItemEtc01(bool visible) {
    LayoutCharacter* layout = getLayoutCharacter();
    if (layout && layout->getEtc01()) layout->getEtc01()->setVisible(visible);
}

void Character::setImageItemEtc02(bool visible) {
    LayoutCharacter* layout = getLayoutCharacter();
    if (layout && layout->getEtc02()) layout->getEtc02()->setVisible(visible);
}

void Character::setImageItemEtc03(bool visible) {
    LayoutCharacter* layout = getLayoutCharacter();
    if (layout && layout->getEtc03()) layout->getEtc03()->setVisible(visible);
}

void Character::setAnime(int) {
    forEachPart([](engine::Node* part) {
        part->setOpacity(255);
        part->setColor(kFullColour);
    });
}

void Character::setAnime(int number, bool) { setAnime(number); }

void Character::setAnimeOne(int number) { setAnime(number); }

void Character::setAnimeWaitShade(int) {
    forEachPart([](engine::Node* part) {
        part->setOpacity(255);
        part->setColor(kShadeGrey);
    });
}

void Character::setAnimeWaitShade(int number, bool) { setAnimeWaitShade(number); }

void Character::playAnimeFadeTo(float duration, float opacity) {
    // Clamped before the cast, because converting a float outside the range of uint8_t is
    // undefined. 300 becomes 255, and 0.5 is cut to 0 and so counts as a fade out.
    const auto target = static_cast<uint8_t>(opacity < 0.0f ? 0.0f : (opacity > 255.0f ? 255.0f : opacity));
    forEachPart([&](engine::Node* part) {
        // The starting opacity is set at once and stays through the delay: a target of 0 starts
        // from 255, any other target from 0. With a duration of 1 second the fade ends after 1.3
        // seconds.
        part->setOpacity(target == 0 ? 255 : 0);
        part->runAction(
            engine::Sequence::create(engine::DelayTime::create(kFadeDelay), engine::FadeTo::create(duration, target)));
    });
}

// In state 1 neither setPlayAnime nor playAnime does anything, since both act only in states 2 and
// 3.
void Character::defaultAnime() {
    if (animationState_ == 1) return;
    engine::log("Character::defaultAnime");
    animationState_ = 1;
}

// States 2 and 3 each remember their own number, so playAnime can later repeat the look without
// being told which one it was.
void Character::setPlayAnime(int number, bool) {
    if (animationState_ == 2) {
        timelineNumber_ = number;
        engine::log("setPlayAnime::AnimeTimeline [%d]", number);
        setAnime(number);
    } else if (animationState_ == 3) {
        shadeNumber_ = number;
        engine::log("setPlayAnime::AnimeWaitShadeTimeline [%d]", number);
        setAnimeWaitShade(number);
    }
}

void Character::playAnime(engine::Ref*) {
    if (animationState_ == 2) {
        engine::log("playAnime::AnimeTimeline [%d]", timelineNumber_);
        setAnime(timelineNumber_);
    } else if (animationState_ == 3) {
        engine::log("playAnime::AnimeWaitShadeTimeline [%d]", shadeNumber_);
        setAnimeWaitShade(shadeNumber_);
    }
}

}  // namespace common
