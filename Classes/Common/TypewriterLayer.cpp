/*
 * Runs a conversation as a chain of short steps, most of them started by a finished fade, a delay,
 * a touch or a callback of the text line. The script is loaded before the layer is initialised;
 * once the curtain has lifted, the box, the text line and the cast are built in that order, since
 * each needs the one before. From then on a touch starts a line, the line sets its sounds,
 * characters and plate, and the text line reports when typing starts and ends. The flag
 * touchEnabled_ holds touches back during fades and character actions, and closing_ stops late
 * steps from continuing a conversation that is already ending.
 */
#include "Common/TypewriterLayer.h"

#include "Common/Character.h"
#include "Common/DataManager.h"
#include "Common/LayoutTypewriter.h"
#include "Common/LayoutTypewriterLoader.h"
#include "Common/Sounds.h"
#include "Common/TypewriterCast.h"
#include "Common/TypewriterSound.h"
#include "Common/TypewriterSprite.h"
#include "Host/GoogleAnalytics.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

namespace Typewriter {
namespace {

constexpr int kTouchPriority = -256;
// Alpha out of 255, so the dimmed layer covers the scene with about 29 percent black.
constexpr uint8_t kDimAlpha = 75;
constexpr float kOpeningFade = 1.5f;
constexpr float kFirstLineDelay = 0.5f;
constexpr float kLineFade = 1.0f;
constexpr float kLineFadeHold = 0.5f;
constexpr float kEffectDelay = 0.25f;
constexpr float kActionWait = 0.5f;
constexpr float kClosingFade = 1.5f;
constexpr float kBoxY = 110.0f;
constexpr float kTextX = 10.0f;
constexpr float kTextTopMargin = 15.0f;

engine::Size windowSize() { return engine::Director::getInstance()->getWinSize(); }

// A window-sized black layer centred on the window, placed by its anchor.
engine::LayerColor* makeWindowLayer(uint8_t alpha) {
    const engine::Size window = windowSize();
    engine::LayerColor* layer =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, alpha), window.width, window.height);
    if (!layer) return nullptr;
    // Layers ignore their anchor when positioned unless told otherwise; without this call the
    // lower left corner, not the middle, would land on the window's centre.
    layer->ignoreAnchorPointForPosition(false);
    layer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    layer->setPosition(engine::Vec2(window.width / 2.0f, window.height / 2.0f));
    return layer;
}

}  // namespace

// The type of the last argument picks the overload: true gives a dimmed conversation ending with
// code 0, while 1 selects the other create and ends with code 1.
TypewriterLayer* TypewriterLayer::create(engine::Ref* target, const std::string& plistPath, const std::string& key,
                                         bool dim) {
    engine::log("TypewriterLayer::create 1");
    auto* layer = new (std::nothrow) TypewriterLayer();
    if (layer && layer->initAsTypewriterLayer(target, plistPath, key, dim)) {
        // Only a fully initialised layer goes to the autorelease pool; a failed one is deleted
        // below, where a null pointer from the nothrow new does no harm.
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

TypewriterLayer* TypewriterLayer::create(engine::Ref* target, const std::string& plistPath, const std::string& key,
                                         int endCode) {
    engine::log("TypewriterLayer::create 2");
    auto* layer = new (std::nothrow) TypewriterLayer();
    if (layer) layer->endCode_ = endCode;
    if (layer && layer->initAsTypewriterLayer(target, plistPath, key, true)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

TypewriterLayer::TypewriterLayer() = default;

// Defined here and not in the header because the unique_ptr member needs the complete
// TypewriterCast to delete it.
TypewriterLayer::~TypewriterLayer() = default;

bool TypewriterLayer::initAsTypewriterLayer(engine::Ref* target, const std::string& plistPath, const std::string& key,
                                            bool dim) {
    engine::log("TypewriterLayer::initAsTypewriterLayer ---------- ");
    engine::log("plistFileName[%s], objectForKeyName[%s]", plistPath.c_str(), key.c_str());
    // Loading comes first, so a conversation that cannot be played is neither marked as opened nor
    // reported to analytics.
    std::optional<engine::ValueMap> script = TypewriterScript::load(plistPath, key);
    if (!script) {
        engine::log("TypewriterLayer: conversation \"%s\" cannot be played; no layer made", key.c_str());
        return false;
    }
    script_ = std::move(*script);
    common::DataManager::getInstance()->setOpenStory(key.c_str(), true);
    Ext::GoogleAnalytics::trackEvent("Talk", key.c_str(), "", 0);
    return init(target, dim);
}

bool TypewriterLayer::init(engine::Ref* target, bool dim) {
    engine::log("TypewriterLayer::init");
    if (!common::PopupBase::init(kTouchPriority)) return false;
    // Must be set before create returns: the handler setters in the header bind to whatever
    // target_ holds at that moment.
    target_.reset(target);
    // Made even without dimming, then with alpha 0, because the background picture and the box are
    // its children. Their z-orders count only inside it, so the curtain at 101 covers them all,
    // this layer itself being at 0.
    dimLayer_ = makeWindowLayer(dim ? kDimAlpha : 0);
    curtain_ = makeWindowLayer(255);
    if (!dimLayer_ || !curtain_) return false;
    addChild(dimLayer_, 0);
    addChild(curtain_, kCurtainZOrder, kCurtainTag);
    return true;
}

void TypewriterLayer::onEnter() { common::PopupBase::onEnter(); }

void TypewriterLayer::onExit() { common::PopupBase::onExit(); }

void TypewriterLayer::onEnterTransitionDidFinish() {
    common::PopupBase::onEnterTransitionDidFinish();
    const engine::ValueMap& background = script_["bgImage"].mapRef();
    const auto path = background.find("path");
    if (path != background.end()) {
        if (engine::Sprite* picture = engine::Sprite::create(path->second.asString())) {
            const engine::Size window = windowSize();
            picture->setPosition(engine::Vec2(window.width / 2.0f, window.height / 2.0f));
            dimLayer_->addChild(picture, 0);
        }
    }
    __show();
}

// Each call adds an action of its own and cancels none, so a step may still fire after the close
// has begun; the steps that carry the conversation on test closing_ for that reason.
void TypewriterLayer::runAfter(float delay, void (TypewriterLayer::*step)()) {
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(this, step)));
}

float TypewriterLayer::layerWidth() const { return getContentSize().width; }

void TypewriterLayer::__show() {
    // Touches stay off through the opening fade and the setup, until __textStartActionEnd turns
    // them on for the first line.
    touchEnabled_ = false;
    show();
    curtain_->runAction(engine::Sequence::create(engine::FadeTo::create(kOpeningFade, 0),
                                                 engine::CallFunc::create(this, &TypewriterLayer::__addView)));
}

void TypewriterLayer::__addView() {
    if (closing_) return;
    __addTypewriter();
}

void TypewriterLayer::__addTypewriter() {
    lineNumber_ = 1;
    box_ = LayoutTypewriter::readLayout(LayoutTypewriter::kClassName, LayoutTypewriterLoader::loader(), kBoxFile);
    if (!box_) {
        engine::log("TypewriterLayer: no conversation box; the conversation closes");
        // The close needs only the curtain, so it works without box, text or cast, and the all-end
        // handler is still called.
        __textClose();
        return;
    }
    box_->setCallBackHandlerMenu(this, &TypewriterLayer::__textAllSkip);
    dimLayer_->addChild(box_, kBoxZOrder);
    box_->setPosition(engine::Vec2(0.0f, common::DataManager::getInstance()->isAdDeleted() ? 0.0f : kBoxY));

    text_ = TypewriterSprite::create(this, script_["serifDic"].mapRef());
    if (!text_) {
        engine::log("TypewriterLayer: the text line could not be made; the conversation closes");
        __textClose();
        return;
    }
    text_->setTextLoadStartHandler(&TypewriterLayer::__textLoadStart);
    text_->setTextLoadEndHandler(&TypewriterLayer::__textEndAction);
    engine::Node* textArea = box_->getLabelLayer();
    if (!textArea) textArea = box_;
    // Measured from the top of the text area: a height of 200 puts the text at y 185.
    text_->setPosition(engine::Vec2(kTextX, textArea->getContentSize().height - kTextTopMargin));
    textArea->addChild(text_, kTextZOrder, kTextTag);
    if (engine::Sprite* nameBox = box_->getTextboxName()) nameBox->setVisible(false);
    __addCharacter();
}

void TypewriterLayer::__addCharacter() {
    cast_ = std::make_unique<TypewriterCast>(box_);
    // The sound flag of the text line is on only if the script has characters, which is what build
    // answers.
    text_->setSoundFlag(cast_->build(script_, windowSize().height));
    engine::log("TypewriterLayer::処理終わり。キックします");
    runAfter(kFirstLineDelay, &TypewriterLayer::__textStartAction);
}

void TypewriterLayer::__textStartAction() {
    if (closing_ || !text_) return;
    // A fade asked for by the previous line makes this method run twice. The first pass clears the
    // flag and starts the curtain; the second comes from inside that sequence and sets up the line
    // behind full black. Counted from the touch, the curtain is black at 1.0 s, the line starts at
    // 1.5 s and the picture is clear at 2.5 s.
    if (fadePending_) {
        fadePending_ = false;
        touchEnabled_ = false;
        curtain_->runAction(engine::Sequence::create(
            engine::FadeTo::create(kLineFade, 255), engine::DelayTime::create(kLineFadeHold),
            engine::CallFunc::create(this, &TypewriterLayer::__textStartAction), engine::FadeTo::create(kLineFade, 0)));
        return;
    }
    engine::log("__texNowtLineCnt [%d]", lineNumber_);
    const ScriptLine line = TypewriterScript::readLine(script_["serifDic"].mapRef(), lineNumber_);
    __setSound(line);
    if (line.visibleFlag) visibleFlag_ = *line.visibleFlag;
    if (line.nameFlag) nameFlag_ = *line.nameFlag;
    if (line.textBoxActionFlag) {
        __AttackTimeline();
    } else {
        __DefTimeline();
    }
    // Takes effect at the start of the next line, since the check above has already run for this
    // one.
    fadePending_ = line.fadeFlag;

    // Every plate is hidden here whatever the name flag says, so a line that turns the
    // flag off keeps no plate of the previous speaker.
    cast_->beginLine();
    if (engine::Sprite* nameBox = box_->getTextboxName()) nameBox->setVisible(false);

    TypewriterSound::playBgmType(soundStart_.musicFlag, soundStart_.musicType);
    runAfter(kEffectDelay, &TypewriterLayer::__soundStartSe);

    bool actionsRan = false;
    // Here true means that the characters stay hidden. It is also the starting value, so nobody
    // appears until a line sets the flag to false.
    if (!visibleFlag_) {
        if (line.character) cast_->applyEntry(true, *line.character);
        if (line.partner01) cast_->applyEntry(false, *line.partner01);
        if (line.partner02) cast_->applyEntry(false, *line.partner02);
        // Plays what the applyEntry calls have just recorded, after beginLine cleared the records
        // of the last line. The same records serve runEndActions when the typing ends.
        actionsRan = cast_->runStartActions(layerWidth());
    }
    if (nameFlag_) showNamePlate(line);

    if (actionsRan) {
        // Holds touches back while the characters move, so that none reaches __textLoad before
        // this line's text is loaded.
        touchEnabled_ = false;
        runAfter(kActionWait, &TypewriterLayer::__textStartActionEnd);
    } else {
        __textStartActionEnd();
    }
}

// A line with a speaker type shows the name box, with plate 0 if its name is to be left out; type
// 3 would show the plate tagged 203. Without a speaker type plate 0 is shown and the name box
// stays hidden, as the caller left it.
void TypewriterLayer::showNamePlate(const ScriptLine& line) {
    if (line.speakerType) {
        cast_->showPlate(line.speakerNameNone ? 0 : *line.speakerType);
        if (engine::Sprite* nameBox = box_->getTextboxName()) nameBox->setVisible(true);
    } else {
        engine::log("TypewriterLayer::_nameFlag");
        cast_->showPlate(0);
    }
}

void TypewriterLayer::__textStartActionEnd() {
    if (closing_) return;
    touchEnabled_ = true;
    text_->loadText();
}

void TypewriterLayer::__textLoadStart(engine::Node*) {
    if (closing_) return;
    touchEnabled_ = true;
    engine::log("_textLoadStart::テキストの読み込み開始。返します");
    lineStartHandler_.call(this);
}

void TypewriterLayer::__textEndAction(engine::Node*) {
    // A line that finishes typing while the conversation closes changes nothing.
    if (closing_) return;
    TypewriterSound::playBgmType(soundEnd_.musicFlag, soundEnd_.musicType);
    runAfter(kEffectDelay, &TypewriterLayer::__soundEndSe);
    const bool actionsRan = !visibleFlag_ && cast_->runEndActions(layerWidth());
    if (actionsRan) {
        touchEnabled_ = false;
        runAfter(kActionWait, &TypewriterLayer::__textLoadEnd);
    } else {
        __textLoadEnd();
    }
    // Counted here and not in __textStartAction, which can run twice for one line when a fade
    // comes first; both passes must see the same number.
    ++lineNumber_;
}

void TypewriterLayer::__textLoadEnd() {
    if (closing_) return;
    // Turned on before the handler runs, so a handler that calls setTouchEnabled(false) has the
    // last word.
    touchEnabled_ = true;
    engine::log("_textLoadEnd::テキストの読み込みが終了。返します");
    lineEndHandler_.call(this);
}

void TypewriterLayer::__setSound(const ScriptLine& line) {
    // Kept in members because the cues are used later: the start effect after its delay, the end
    // cue when the typing has finished.
    soundStart_ = line.soundStart;
    soundEnd_ = line.soundEnd;
}

// The effect type is read when the delay ends, so a line started meanwhile replaces it.
void TypewriterLayer::__soundStartSe() { TypewriterSound::playSeType(soundStart_.effectType); }

void TypewriterLayer::__soundEndSe() { TypewriterSound::playSeType(soundEnd_.effectType); }

void TypewriterLayer::__AttackTimeline() {
    if (engine::TimelineManager* manager = box_->getAnimationManager())
        manager->runAnimationsForSequenceNamed(LayoutTypewriter::kAttackTimeline);
}

void TypewriterLayer::__DefTimeline() { engine::log("TypewriterLayer::__DefTimeline"); }

void TypewriterLayer::touchBegan(bool) { __textLoad(); }

// One touch does one of three things: while a line is typing it completes the text, after a
// finished line it starts the next, and after the last line it closes the conversation.
void TypewriterLayer::__textLoad() {
    if (!touchEnabled_ || closing_ || !text_) return;
    if (!text_->getLoadTextLineEndFlag()) {
        text_->textSkip();
    } else if (!text_->getloadTextEndFlag()) {
        __textStartAction();
    } else {
        __textClose();
    }
}

void TypewriterLayer::__textAllSkip(engine::Ref*) {
    engine::log("textAllSkip::すきっぷ。");
    if (closing_) {
        // The end code is read only when the closing curtain is fully down, so a skip during that
        // fade still counts: a talk created with code 3 then ends with 0.
        endCode_ = 0;
        return;
    }
    common::Sounds::stopAllSe();
    endCode_ = 0;
    __textClose();
}

void TypewriterLayer::__textClose() {
    // The close runs once; from here on touches and skips change nothing but the end code.
    if (closing_) return;
    closing_ = true;
    touchEnabled_ = false;
    common::Sounds::stopAllSe();
    // A pending in-between fade must not lift the curtain again during the close.
    curtain_->stopAllActions();
    curtain_->runAction(
        engine::Sequence::create(engine::FadeTo::create(kClosingFade, 255),
                                 engine::CallFunc::create(this, &TypewriterLayer::__textCloseCallbacks)));
}

void TypewriterLayer::__textCloseCallbacks() {
    // Stopped a second time because an effect still waiting out its delay when the close began may
    // have started since.
    common::Sounds::stopAllSe();
    if (allEndHandler_.isSet()) {
        // Replaces the tag the caller gave in addChild, so from here on the layer can no longer be
        // found by that tag. The handler runs before hide, while the layer is still in place.
        setTag(endCode_);
        allEndHandler_.call(this);
    }
    hide();
}

void TypewriterLayer::hide() { common::PopupBase::hide(); }

void TypewriterLayer::__loadText() {
    if (!text_) return;
    touchEnabled_ = true;
    text_->loadText();
}

void TypewriterLayer::__setCharacterPosition(positionTypeTag, GameSetting::characterTypeTag) {}

void TypewriterLayer::__setCharacterAction(positionTypeTag position, actionTypeTag action,
                                           GameSetting::characterTypeTag type) {
    // Does nothing until __addCharacter has made the cast.
    if (cast_) cast_->setCharacterAction(position, action, type, layerWidth());
}

void TypewriterLayer::__stopCharacterAction(positionTypeTag position, GameSetting::characterTypeTag type) {
    if (cast_) cast_->stopCharacterAction(position, type);
}

void TypewriterLayer::__setImageItem(engine::Sprite* sprite, const std::string& name) {
    if (!sprite) return;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    // An unknown frame name leaves the sprite as it was, including its visibility.
    if (!frame) return;
    sprite->setTexture(frame->getTexture());
    sprite->setTextureRect(frame->getRect());
    sprite->setDisplayFrame(frame);
    sprite->setVisible(true);
}

}  // namespace Typewriter
