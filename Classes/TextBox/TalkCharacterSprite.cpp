/*
 * Shows a talking character as a sprite that starts transparent, receives its picture later and is
 * then faded or flipped as a whole. Expression parts are the children of a given node, chosen by
 * tag. On leaving the stage the sprite takes its picture out of the shared texture cache.
 */
#include "TextBox/TalkCharacterSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace {

uint8_t toOpacity(float opacity) {
    // clamp would let NaN through, and casting that is undefined, so NaN and the infinities give
    // 0. Finite values are limited and cut: 300 gives 255, 127.9 gives 127.
    if (!std::isfinite(opacity)) return 0;
    return static_cast<uint8_t>(std::clamp(opacity, 0.0f, 255.0f));
}

}  // namespace

TalkCharacterSprite* TalkCharacterSprite::create() { return engine::createAutoreleased<TalkCharacterSprite>(); }

TalkCharacterSprite* TalkCharacterSprite::create(const std::string&) { return create(); }

TalkCharacterSprite::~TalkCharacterSprite() { engine::log("TalkCharacterSprite::~TalkCharacterSprite"); }

bool TalkCharacterSprite::init() {
    if (!Sprite::init()) return false;
    engine::log("TalkCharacterSprite::init");
    // Passes the sprite's opacity on to its children, so one fade covers the attached parts too.
    setCascadeOpacityEnabled(true);
    setOpacity(0);
    return true;
}

void TalkCharacterSprite::onEnter() {
    engine::log("TalkCharacterSprite:: Dialog on enter");
    Sprite::onEnter();
}

void TalkCharacterSprite::onExit() {
    // The path kept by setCharacterTexture is the cache key; a sprite that never got a picture
    // leaves the cache alone.
    if (textureSet_) engine::TextureCache::getInstance()->removeTextureForKey(texturePath_.asString());
    Sprite::onExit();
}

void TalkCharacterSprite::setCharacterTexture(const std::string& path, const engine::Vec2& position) {
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(path);
    if (!texture) {
        // Nothing has been changed at this point, so an earlier picture, its position and its
        // cache key all stay as they were.
        engine::log("TalkCharacterSprite: no picture %s; the character stays empty", path.c_str());
        return;
    }
    setTexture(texture);
    setPosition(position);
    const engine::Size size = texture->getContentSize();
    // Covers the whole new picture, so the sprite takes on its size and not the area shown before.
    setTextureRect(engine::Rect(0, 0, size.width, size.height));
    textureSet_ = true;
    texturePath_ = engine::Value(path);
}

void TalkCharacterSprite::setExpressionParts(int tag, engine::Node* parent) {
    if (!parent) return;
    // Looks at direct children only. A tag that no child has hides them all.
    for (engine::Node* child : parent->getChildren()) child->setVisible(child->getTag() == tag);
}

void TalkCharacterSprite::setExpressionParts(const engine::ValueVector& tags, engine::Node* parent) {
    if (!parent) return;
    for (engine::Node* child : parent->getChildren()) {
        // Several parts can show together: tags 2 and 5 show the children with those tags and hide
        // the rest. An empty list hides every child.
        const bool listed = std::any_of(tags.begin(), tags.end(),
                                        [&](const engine::Value& tag) { return tag.asInt() == child->getTag(); });
        child->setVisible(listed);
    }
}

void TalkCharacterSprite::setFlipX(bool flip) {
    setFlippedX(flip);
    // Flipping a sprite mirrors its own picture only, so the descendants have to be told
    // separately.
    setAllFlipX(this, flip);
}

void TalkCharacterSprite::setAllFlipX(engine::Node* sprite, bool flip) {
    if (!sprite) return;
    for (engine::Node* child : sprite->getChildren()) {
        auto* childSprite = dynamic_cast<engine::Sprite*>(child);
        // A node without width, or one that is no sprite, is not flipped itself, but its children
        // are still visited below.
        if (childSprite && child->getContentSize().width > 0) childSprite->setFlippedX(flip);
        if (child->getChildrenCount() > 0) setAllFlipX(child, flip);
    }
}

void TalkCharacterSprite::FadeIn() { runAction(engine::FadeIn::create(kFadeSeconds)); }

void TalkCharacterSprite::FadeOut() { runAction(engine::FadeOut::create(kFadeSeconds)); }

void TalkCharacterSprite::FadeTo(float duration, float opacity) {
    // The sequence posts the notice only once the fade has run its full duration. FadeIn and
    // FadeOut post none, so code waiting for the notice must use this method. The notice carries
    // just its name, not which sprite has finished.
    runAction(engine::Sequence::create(
        engine::FadeTo::create(duration, toOpacity(opacity)),
        engine::CallFunc::create([] { engine::NotificationCenter::getInstance()->postNotification(kFadeEndNotice); })));
}
