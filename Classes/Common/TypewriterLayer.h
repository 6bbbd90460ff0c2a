#pragma once
// Plays one conversation of a script file over the whole window: background, conversation
// box, talk characters, name plates, the typed text line, music and effects by line, a black
// curtain for the opening, closing and in-between fades, touch to advance and a skip button.
//
// Callers create it, set the handlers they want, and add it to a node on the stage; the
// conversation starts when its enter transition has finished. When it has closed, the
// all-end handler gets the layer with its tag set to the end code, then the close callback
// runs and the layer removes itself.
//
//     auto* talk = Typewriter::TypewriterLayer::create(this, "text/commText.plist", key, true);
//     if (!talk) { /* undo what was set for the talk */ return; }
//     talk->setTextAllLoadEndHandler(&MainGame::__textBoxEnd);
//     addChild(talk, 10000, 10000);
//
// The target of the handlers is held weakly (see Common/Callback.h); a handler of a class the
// target is not is refused with the engine's assertion line.
#include <memory>
#include <string>

#include "Common/Callback.h"
#include "Common/GameSetting.h"
#include "Common/PopupBase.h"
#include "Common/TypewriterScript.h"
#include "Common/TypewriterTypes.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"

namespace engine {
class LayerColor;
class Node;
class Ref;
class Sprite;
}  // namespace engine

namespace Typewriter {

class LayoutTypewriter;
class TypewriterCast;
class TypewriterSprite;

class TypewriterLayer : public common::PopupBase {
public:
    // A conversation that always ends with code 0. Null, with a log line, when the key is not
    // in the file or its script lacks "bgImage" or "serifDic".
    static TypewriterLayer* create(engine::Ref* target, const std::string& plistPath, const std::string& key, bool dim);
    // A dimmed conversation that ends with `endCode` unless skipped (then 0). Null as above.
    static TypewriterLayer* create(engine::Ref* target, const std::string& plistPath, const std::string& key,
                                   int endCode);

    TypewriterLayer();
    ~TypewriterLayer() override;

    bool initAsTypewriterLayer(engine::Ref* target, const std::string& plistPath, const std::string& key, bool dim);
    using common::PopupBase::init;
    virtual bool init(engine::Ref* target, bool dim);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void touchBegan(bool began) override;
    void hide() override;

    // Handlers called on the target given to create, with this layer.
    template <class Owner>
    void setTextLoadStartHandler(void (Owner::*handler)(engine::Node*)) {
        lineStartHandler_.setOn(target_.get(), handler);
    }
    template <class Owner>
    void setTextLoadEndHandler(void (Owner::*handler)(engine::Node*)) {
        lineEndHandler_.setOn(target_.get(), handler);
    }
    template <class Owner>
    void setTextAllLoadEndHandler(void (Owner::*handler)(engine::Node*)) {
        allEndHandler_.setOn(target_.get(), handler);
    }

    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    int getEndCode() const { return endCode_; }
    // True once the close has begun; the layer then only waits for its curtain.
    bool isClosing() const { return closing_; }
    // Number of the current line (0 until the box exists).
    int getLineNumber() const { return lineNumber_; }

    static constexpr int kCurtainTag = 12345;
    static constexpr int kCurtainZOrder = 101;
    static constexpr int kBoxZOrder = 100;
    static constexpr int kTextTag = 500;
    static constexpr int kTextZOrder = 100;
    static constexpr const char* kBoxFile = "ccbItems/TextBox.ccbi";

    // Operations that no caller uses.
    void __loadText();
    void __setCharacterPosition(positionTypeTag position, GameSetting::characterTypeTag type);
    void __setCharacterAction(positionTypeTag position, actionTypeTag action, GameSetting::characterTypeTag type);
    void __stopCharacterAction(positionTypeTag position, GameSetting::characterTypeTag type);
    void __setImageItem(engine::Sprite* sprite, const std::string& name);

    // The parts of a running conversation; the box, the text line and the cast are null until
    // the opening curtain has lifted.
    engine::LayerColor* getDimLayer() const { return dimLayer_; }
    engine::LayerColor* getCurtain() const { return curtain_; }
    LayoutTypewriter* getBox() const { return box_; }
    TypewriterSprite* getTextLine() const { return text_; }
    TypewriterCast* getCast() const { return cast_.get(); }

private:
    void __show();
    void __addView();
    void __addTypewriter();
    void __addCharacter();
    void __textStartAction();
    void __textStartActionEnd();
    void __textLoadStart(engine::Node* sender);
    void __textEndAction(engine::Node* sender);
    void __textLoadEnd();
    void __textLoad();
    void __textAllSkip(engine::Ref* sender);
    void __textClose();
    void __textCloseCallbacks();
    void __setSound(const ScriptLine& line);
    void __soundStartSe();
    void __soundEndSe();
    void __AttackTimeline();
    void __DefTimeline();
    void showNamePlate(const ScriptLine& line);
    // Runs `step` on this layer after `delay` seconds (stopped when the layer goes).
    void runAfter(float delay, void (TypewriterLayer::*step)());
    float layerWidth() const;

    engine::LayerColor* dimLayer_ = nullptr;
    engine::LayerColor* curtain_ = nullptr;
    LayoutTypewriter* box_ = nullptr;
    TypewriterSprite* text_ = nullptr;
    std::unique_ptr<TypewriterCast> cast_;
    bool touchEnabled_ = true;
    engine::WeakRef<engine::Ref> target_;
    common::Callback<engine::Node> lineStartHandler_;
    common::Callback<engine::Node> lineEndHandler_;
    common::Callback<engine::Node> allEndHandler_;
    engine::ValueMap script_;
    bool visibleFlag_ = true;
    bool nameFlag_ = false;
    bool fadePending_ = false;
    SoundCue soundStart_;
    SoundCue soundEnd_;
    int lineNumber_ = 0;
    int endCode_ = 0;
    bool closing_ = false;
};

}  // namespace Typewriter
