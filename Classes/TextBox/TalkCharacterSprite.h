#pragma once
// A talk character of the older text box: a picture that starts transparent (its children
// follow its opacity), mirrors itself with every child sprite, and tells the box when a fade
// ends with "character_original_anime_end". Its picture leaves the texture cache with it.
#include <string>

#include "engine/base/Value.h"
#include "engine/scene/Sprite.h"

class TalkCharacterSprite : public engine::Sprite {
public:
    static constexpr const char* kFadeEndNotice = "character_original_anime_end";
    static constexpr float kFadeSeconds = 0.5f;

    static TalkCharacterSprite* create();
    // The text is not used.
    static TalkCharacterSprite* create(const std::string& unused);

    ~TalkCharacterSprite() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Loads the picture (through the texture cache), shows all of it and moves to `position`.
    void setCharacterTexture(const std::string& path, const engine::Vec2& position);

    // Shows the children of `parent` with one of the tags and hides the others.
    virtual void setExpressionParts(int tag, engine::Node* parent);
    virtual void setExpressionParts(const engine::ValueVector& tags, engine::Node* parent);

    virtual void setFlipX(bool flip);
    // Mirrors every descendant sprite of `sprite` with a width, depth first.
    virtual void setAllFlipX(engine::Node* sprite, bool flip);

    virtual void FadeIn();
    virtual void FadeOut();
    // Fades to `opacity` (0 to 255) and then posts the fade-end notice.
    virtual void FadeTo(float duration, float opacity);

    bool hasCharacterTexture() const { return textureSet_; }
    std::string getCharacterTexturePath() const { return texturePath_.asString(); }

private:
    bool textureSet_ = false;
    engine::Value texturePath_{std::string()};
};
