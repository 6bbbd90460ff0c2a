#pragma once
// A talk character of the conversation player: an empty sprite holding the layout node of
// its type, whose part pictures (body, eyes, eyebrows, mouth and three extra parts) the
// player dresses per line, shades grey while the character listens and fades in and out.
//
// The character itself is transparent with opacity cascading on. The engine cascades only
// from a cascading node, so its opacity reaches the layout node (which draws nothing) and
// stops there: the parts are drawn at their own opacity.
#include <string>

#include "Common/GameSetting.h"
#include "engine/scene/Sprite.h"

class LayoutCharacter;

namespace common {

class Character : public engine::Sprite {
public:
    // Null, with a log line, when the type's layout cannot be read.
    static Character* create(GameSetting::characterTypeTag type);
    bool init(GameSetting::characterTypeTag type);
    using engine::Sprite::init;
    ~Character() override;

    // Makes the layout node of `type` the dressed one and shows it.
    void setCharacter(GameSetting::characterTypeTag type);
    void setVisibleCharacter(bool visible);

    // An empty name leaves the part as it is; otherwise the part takes `visible`, and when
    // visible also the picture (body: an image file; the others: a sprite frame).
    void setImageItemBody(const std::string& path, bool visible);
    void setImageItemMe(const std::string& name, bool visible);
    void setImageItemMayu(const std::string& name, bool visible);
    void setImageItemKuchi(const std::string& name, bool visible);
    void setImageItemEtc01(bool visible);
    void setImageItemEtc02(bool visible);
    void setImageItemEtc03(bool visible);

    // Every part at full colour and opacity (the number is not used).
    void setAnime(int number);
    void setAnime(int number, bool unused);
    void setAnimeOne(int number);
    // Every part opaque and grey (166, 166, 166).
    void setAnimeWaitShade(int number);
    void setAnimeWaitShade(int number, bool unused);
    // Every part starts from the opposite opacity, then after 0.3 s fades to `opacity`.
    void playAnimeFadeTo(float duration, float opacity);

    void defaultAnime();
    void setPlayAnime(int number, bool unused);
    void playAnime(engine::Ref* object);

    // The layout node being dressed (null before setCharacter).
    LayoutCharacter* getLayoutCharacter() const;
    int getAnimationState() const { return animationState_; }

    static constexpr int kLayoutTagOffset = 100;
    static constexpr float kFadeDelay = 0.3f;

private:
    bool __addCharacter(const char* sheet, const std::string& layoutFile, int type);
    void __setImageTexture(engine::Sprite* part, const std::string& path);
    void __setImageItem(engine::Sprite* part, const std::string& name);
    void setPartImage(engine::Sprite* part, const std::string& name, bool visible, bool isFile);
    template <class Fn>
    void forEachPart(Fn fn) const;

    int timelineNumber_ = 0;
    int shadeNumber_ = 0;
    int animationState_ = 0;
    int layoutTag_ = 0;
};

}  // namespace common
