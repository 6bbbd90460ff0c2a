#include "TextBox/TextBox.h"

#include <cstring>

#include "Common/CommFunc.h"
#include "Common/DataManager.h"
#include "Common/SimFunc.h"
#include "Common/Sounds.h"
#include "Host/GoogleAnalytics.h"
#include "TextBox/TalkCharacterSprite.h"
#include "TextBox/TextBoxLine.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ChildWalk.h"
#include "engine/scene/Director.h"

namespace {

// These names serve twice: as keys in a line's map and as the argument of getSide().
constexpr const char* kSides[] = {"leftCharacter", "rightCharacter"};
// The conversation played when the requested key is not in the talk file.
constexpr const char* kMissingKeyTalk = "error_text";
// Character ids, which are also child tags: in runSmokeSwap() the first fades out while the second
// fades in.
constexpr int kSmokeFrom = 10;
constexpr int kSmokeTo = 9;

// Sounds to load ahead for one conversation; unused slots are null and are skipped by
// preloadFor().
struct KeyedPreload {
    const char* key;
    const char* effects[4];
    const char* music[2];
};
constexpr KeyedPreload kPreloads[] = {
    {"gameclear_7a", {"doorchime", "dooropen", "mana_voice01", nullptr}, {"tel01", "breath"}},
    {"gameclear_7b", {"mail", "dooropen", "endb", nullptr}, {nullptr, nullptr}},
    {"gameclear_7c", {"mail", "dooropen", "tel02", "mana_voice02"}, {nullptr, nullptr}},
};

// Conversations whose end the main screen tells apart by a node tagged 1.
bool endsWithTaggedNode(const std::string& key) {
    return key == "stage_1_tesvani_entrance_1" || key == "tesvani_entrance_matsuri_1";
}

// A key without an entry preloads nothing. Only show() calls this, so a conversation switched to
// by "text_update" plays without preloading.
void preloadFor(const std::string& key) {
    for (const KeyedPreload& entry : kPreloads) {
        if (key != entry.key) continue;
        for (const char* name : entry.effects)
            if (name) common::Sounds::preloadSe(common::Sounds::getSePath(name).asString().c_str());
        for (const char* name : entry.music)
            if (name) common::Sounds::preloadBgm(common::Sounds::getBgmPath(name).asString().c_str());
    }
}

// Anything but a map, a null value included, becomes an empty map. Lookups can therefore be
// chained through a missing line or side without a check at each level.
engine::ValueMap asMap(const engine::Value& value) {
    return value.getType() == engine::Value::Type::MAP ? value.asValueMap() : engine::ValueMap();
}

// Gives -1 when the side has no "characterId"; callers that create or animate characters take a
// negative id as "no character here".
int characterIdOf(const engine::ValueMap& side) {
    const engine::Value id = TextBoxLine::find(side, "characterId");
    return id.isNull() ? -1 : id.asInt();
}

}  // namespace

// Pairs node names of the layout with the members that hold them. The table is static because the
// returned span only points at it.
std::span<const common::MemberBinding<TextBox>> TextBox::layoutMembers() {
    static constexpr common::MemberBinding<TextBox> members[] = {
        common::bindMember<&TextBox::bgImage_>("bgImage"),
        common::bindMember<&TextBox::leftCharacter_>("leftCharacter"),
        common::bindMember<&TextBox::rightCharacter_>("rightCharacter"),
        common::bindMember<&TextBox::talkLabels_>("talkLabels"),
        common::bindMember<&TextBox::box_>("box"),
        common::bindMember<&TextBox::nameText_>("nameText"),
        common::bindMember<&TextBox::nameBox_>("nameBox"),
        common::bindMember<&TextBox::textArrow_>("textArrow"),
        common::bindMember<&TextBox::effectLayer_>("effectLayer"),
        common::bindMember<&TextBox::endingText7a_>("endingText7a"),
        common::bindMember<&TextBox::endingText7b_>("endingText7b"),
        common::bindMember<&TextBox::endingText7c_>("endingText7c"),
    };
    return members;
}

std::span<const common::HandlerBinding<TextBox>> TextBox::layoutHandlers() {
    static constexpr common::HandlerBinding<TextBox> handlers[] = {
        {"onTap", &TextBox::onTap},
        {"onBgImage", &TextBox::onBgImage},
    };
    return handlers;
}

// Gives up the node references and the sheet's frames before the texture sweep, which can drop
// only textures that nothing holds any more.
TextBox::~TextBox() {
    engine::log("TextBox::~TextBox");
    for (engine::RefPtr<engine::Node>* member : {&bgImage_, &leftCharacter_, &rightCharacter_, &talkLabels_})
        member->reset();
    for (engine::RefPtr<engine::Sprite>* member :
         {&box_, &nameText_, &nameBox_, &textArrow_, &endingText7a_, &endingText7b_, &endingText7c_})
        member->reset();
    effectLayer_.reset();
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

// Any name other than "leftCharacter" gives the right side. The result is null when the layout
// supplied no such node, so callers check it.
engine::Node* TextBox::getSide(const char* side) const {
    return std::strcmp(side, "leftCharacter") == 0 ? leftCharacter_.get() : rightCharacter_.get();
}

// Steps count from 1 and the array from 0: step 2 reads texts[1], the 7b text. Other steps, such
// as the initial 0, give null.
engine::Sprite* TextBox::getEndingText(int step) const {
    engine::Sprite* const texts[] = {endingText7a_.get(), endingText7b_.get(), endingText7c_.get()};
    return step >= 1 && step <= 3 ? texts[step - 1] : nullptr;
}

// Lines are stored under their number as text, so line(3) looks up "3"; a missing one gives an
// empty map. The caller gets its own copy, which stays intact if conversation_ is replaced
// meanwhile.
engine::ValueMap TextBox::line(int number) const {
    return asMap(TextBoxLine::find(conversation_, std::to_string(number)));
}

void TextBox::onEnter() {
    LayoutDialog::onEnter();
    common::Sounds::playBgm("Sounds/kaiwa.mp3", true);
    // The box stays hidden until startText() decides from the line's "boxVisible".
    if (box_) box_->setVisible(false);
    common::CommFunc::setCascadeOpacity(box_.get());
    auto* center = engine::NotificationCenter::getInstance();
    // The callbacks capture this box, so they must be gone before it is; onExit() removes them
    // together by their target.
    center->addObserver(this, TalkCharacterSprite::kFadeEndNotice, [this](engine::Ref*) { onCharacterAnimeEnd(); });
    center->addObserver(this, "text_box_close", [this](engine::Ref*) { hide(); });
    center->addObserver(this, "text_update", [this](engine::Ref* object) {
        auto* node = dynamic_cast<engine::Node*>(object);
        if (!node) {
            engine::log("TextBox: text_update without a node; nothing restarted");
            return;
        }
        setTalkInfo(node->getName());
    });
}

void TextBox::onExit() {
    engine::log("TextBox::onExit");
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    if (talkLabels_) talkLabels_->removeAllChildren();
    common::Sounds::playBgm();
    LayoutDialog::onExit();
}

// The key must have been set with setTalkKey() before this runs; TextBoxCreator does that.
void TextBox::show() {
    engine::NotificationCenter::getInstance()->postNotification(kStartNotice);
    preloadFor(talkKey_.asString());
    setTalkInfo(talkKey_.asString());
    showPriority();
}

void TextBox::hide() {
    engine::log("TextBox::hide");
    // This is the key actually played: after a fallback in setTalkInfo() it is "error_text", not
    // the requested one.
    const std::string key = talkKey_.asString();
    auto* center = engine::NotificationCenter::getInstance();
    if (endsWithTaggedNode(key)) {
        engine::Node* tagged = engine::Node::create();
        tagged->setTag(1);
        center->postNotification(kEndNotice, tagged);
    } else {
        center->postNotification(kEndNotice);
    }
    // hide() is reached from the box's own button and timeline callbacks; the box is freed
    // once they have returned.
    retain();
    autorelease();
    // The local copy of the key keeps the pointer valid for the whole call, whatever happens to
    // talkKey_.
    ModalLayer::hide(key.c_str());
}

// Loads a conversation and enters its first line. Besides show(), the "text_update" notice leads
// here, so it also runs on a box that is already open.
void TextBox::setTalkInfo(const std::string& key) {
    engine::log("TextBox::setTalkInfo");
    talkKey_ = engine::Value(key);
    engine::log("会話plistファイル名:%s", kTalkFile);
    engine::log("会話キー:%s", key.c_str());
    const engine::ValueMap talks = engine::FileUtils::getValueMapFromFile(kTalkFile);
    if (!common::CommFunc::mapKeyExists(talks, key)) talkKey_ = engine::Value(std::string(kMissingKeyTalk));
    // From here on the key is the one really played, so a fallback is marked as opened and tracked
    // as "error_text".
    const std::string playedKey = talkKey_.asString();
    conversation_ = asMap(TextBoxLine::find(talks, playedKey));
    common::DataManager::getInstance()->setOpenStory(playedKey.c_str(), true);
    lineCount_ = static_cast<int>(conversation_.size());
    lineNumber_ = 0;
    // Must come before setTextSprite(), which finds characters and pictures by tag to tint, flip,
    // fade or show them.
    createCharacters();
    setTextSprite();
    Ext::GoogleAnalytics::trackEvent("Talk", playedKey.c_str(), "", 0);
}

// Walks the whole conversation once and creates what its lines will need, so that entering a line
// only changes nodes that exist.
void TextBox::createCharacters() {
    const float windowHeight = engine::Director::getInstance()->getWinSize().height;
    // Windows higher than 960 shift the pictures down by the surplus: a height of 1136 gives -176.
    // At 960 or less the offset is 0.
    const float y = windowHeight > 960.0f ? -(windowHeight - 960.0f) : 0.0f;
    for (int number = 1; number <= lineCount_; ++number) {
        const engine::ValueMap current = line(number);
        if (current.empty()) continue;
        for (const char* side : kSides) {
            const engine::Value sideValue = TextBoxLine::find(current, side);
            if (sideValue.isNull()) {
                engine::log("キャラクター無し");
                continue;
            }
            const int id = characterIdOf(asMap(sideValue));
            engine::Node* sideNode = getSide(side);
            // A character speaking on several lines is created once per side; the tag set below is
            // what this check finds. The same id may still stand on both sides.
            if (id < 0 || !sideNode || sideNode->getChildByTag(id)) continue;
            const engine::ValueMap record = common::SimFunc::getTalkCharacterInfo(id);
            TalkCharacterSprite* character = TalkCharacterSprite::create();
            if (!character) continue;
            character->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
            character->setCharacterTexture(
                std::string(kCharacterFolder) + TextBoxLine::find(record, "characterPath").asString(),
                engine::Vec2(0.0f, y));
            character->setTag(id);
            sideNode->addChild(character);
        }
        const engine::ValueMap background = asMap(TextBoxLine::find(current, "bgImage"));
        const engine::Value path = TextBoxLine::find(background, "path");
        // A path is what creates a picture. A later line that merely shows or hides it needs just
        // its "tag" and "visible".
        if (!path.isNull() && bgImage_) {
            engine::Sprite* picture = engine::Sprite::create(path.asString());
            if (!picture) {
                engine::log("TextBox: no background picture %s", path.asString().c_str());
                continue;
            }
            picture->setTag(TextBoxLine::find(background, "tag").asInt());
            // Stays hidden until setTextSprite() reaches a line that gives "visible" for this tag.
            picture->setVisible(false);
            picture->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
            bgImage_->addChild(picture);
        }
    }
}

// Enters the next line. Whatever the line does not mention, such as name, flip or background,
// stays as the previous line left it; the text and the speaker tint are renewed each time.
void TextBox::setTextSprite() {
    // Cleared even when the new line has no "contents", so such a line shows no text rather than
    // the old one.
    if (talkLabels_) talkLabels_->removeAllChildren();
    ++lineNumber_;
    const engine::ValueMap current = line(lineNumber_);
    const engine::Value contents = TextBoxLine::find(current, "contents");
    if (!contents.isNull()) {
        engine::log("contentsはありますね:%s", contents.asString().c_str());
        glyphCount_ = TextBoxLine::addGlyphLabels(talkLabels_.get(), contents.asString());
    }
    const engine::Value nameId = TextBoxLine::find(current, "nameBoxCharacterId");
    const engine::Value speakerId = TextBoxLine::find(current, "talkCharacterId");
    // "nameBoxCharacterId" wins over "talkCharacterId", so the name shown can differ from the
    // character lit by tintSpeaker(). With neither, the name picture is left alone.
    if (!nameId.isNull()) {
        showName(nameId.asInt());
        engine::log("nameBoxCharacterIdあります");
    } else if (!speakerId.isNull()) {
        engine::log("talkCharacterIdあるらしい・・・");
        showName(speakerId.asInt());
        engine::log("talkCharacterIdあります");
    } else {
        engine::log("名前変更はしない");
    }
    tintSpeaker(current);
    for (const char* side : kSides) {
        const engine::Value sideValue = TextBoxLine::find(current, side);
        if (sideValue.isNull()) continue;
        runSideAction(current, side, "start");
        engine::log("TextBox::setCharaExpression");
        const engine::ValueMap sideMap = asMap(sideValue);
        const engine::Value flip = TextBoxLine::find(sideMap, "flipX");
        engine::Node* sideNode = getSide(side);
        auto* character =
            sideNode ? dynamic_cast<TalkCharacterSprite*>(sideNode->getChildByTag(characterIdOf(sideMap))) : nullptr;
        if (!flip.isNull() && character) {
            engine::log("TextBox::setCharaFlipX");
            character->setFlipX(flip.asBool());
        }
    }
    const engine::ValueMap background = asMap(TextBoxLine::find(current, "bgImage"));
    const engine::Value visible = TextBoxLine::find(background, "visible");
    // Sets both the tagged picture and its parent: a picture shows only if the parent is visible
    // too, and hiding one picture hides the whole background.
    if (!visible.isNull() && bgImage_) {
        if (engine::Node* picture = bgImage_->getChildByTag(TextBoxLine::find(background, "tag").asInt()))
            picture->setVisible(visible.asBool());
        bgImage_->setVisible(visible.asBool());
    }
    const engine::Value notification = TextBoxLine::find(current, "notification");
    if (!notification.isNull()) engine::NotificationCenter::getInstance()->postNotification(notification.asString());
    // playSounds() stands first so that the start sounds play whatever the delay is. A delay left
    // by the previous line's end sounds is kept, not added to: both together still wait 0.4 s, not
    // 0.8 s.
    if (TextBoxLine::playSounds(asMap(TextBoxLine::find(current, "startSounds"))) && startDelay_ <= 0.0f)
        startDelay_ = kSoundDelay;
    engine::log("テキストスタート直前");
    scheduleOnce(&TextBox::startText, startDelay_);
}

void TextBox::showName(int characterId) {
    // The name picture below is set by frame name, so the sheet must be in the frame cache first.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    engine::log("会話名前ボード変更:%d", characterId);
    const engine::ValueMap record = common::SimFunc::getTalkCharacterInfo(characterId);
    if (!nameBox_) return;
    // A character without a record has no name picture, so the whole name box is hidden until a
    // line names a known one.
    if (record.empty()) {
        nameBox_->setVisible(false);
        return;
    }
    nameBox_->setVisible(true);
    if (nameText_) nameText_->setSpriteFrame(TextBoxLine::find(record, "nameBoxPath").asString());
}

// Gives the speaker its full colours and darkens the others on both sides. A line without
// "talkCharacterId" darkens everyone.
void TextBox::tintSpeaker(const engine::ValueMap& current) {
    const engine::Value speaker = TextBoxLine::find(current, "talkCharacterId");
    for (const char* side : {"rightCharacter", "leftCharacter"}) {
        engine::Node* sideNode = getSide(side);
        if (!sideNode) continue;
        for (engine::Node* character : sideNode->getChildren()) {
            const bool speaking = !speaker.isNull() && character->getTag() == speaker.asInt();
            character->setColor(speaking ? engine::Color3B(255, 255, 255) : engine::Color3B(100, 100, 100));
        }
    }
}

void TextBox::runSideAction(const engine::ValueMap& current, const char* side, const char* phase) {
    runAction(current, side, getSide(side), phase);
}

// Runs the action a side gives for `phase`: "start" reads "startActionCd", "end" reads
// "endActionCd". A side without a character or a code is left alone.
void TextBox::runAction(const engine::ValueMap& current, const char* side, engine::Node* sideNode, const char* phase) {
    const engine::ValueMap sideMap = asMap(TextBoxLine::find(current, side));
    const int id = characterIdOf(sideMap);
    if (id < 0) return;
    engine::log("TextBox::__runAction : %sRunAction", phase);
    const engine::Value code = TextBoxLine::find(sideMap, std::string(phase) + "ActionCd");
    if (code.isNull() || !sideNode) return;
    const std::string action = code.asString();
    if (action == "ParticleSmokeDornel") {
        runSmokeSwap(sideNode);
        return;
    }
    if (action != "FadeIn" && action != "FadeOut") return;
    const float target = action == "FadeIn" ? 255.0f : 0.0f;
    // A fade-in first blanks the side's other characters at once, so the new one does not overlap
    // them; a fade-out leaves them as they are.
    if (action == "FadeIn") {
        for (engine::Node* other : sideNode->getChildren())
            if (other->getTag() != id) other->setOpacity(0);
    }
    auto* character = dynamic_cast<TalkCharacterSprite*>(sideNode->getChildByTag(id));
    if (!character) return;
    if (std::strcmp(phase, "start") == 0) {
        // Taps are ignored until the fade-end notice reaches onCharacterAnimeEnd().
        characterAnimating_ = true;
        character->FadeTo(kCharacterFade, target);
    } else if (lineNumber_ < lineCount_) {
        // More lines follow, and endLine() enters the next one right away, so this fade runs
        // alongside it without blocking taps.
        character->FadeTo(kCharacterFade, target);
    } else {
        // On the last line nothing else clears the way to close: the box ignores taps during the
        // fade, then closeReady_ lets the next tap hide it.
        busy_ = true;
        character->runAction(engine::Sequence::create(
            engine::FadeTo::create(kCharacterFade, static_cast<uint8_t>(target)), engine::CallFunc::create([this] {
                busy_ = false;
                closeReady_ = true;
            })));
    }
}

void TextBox::runSmokeSwap(engine::Node* sideNode) {
    // When the swap belongs to entering a line, startText() clears this flag once the typing
    // begins.
    busy_ = true;
    auto* from = dynamic_cast<TalkCharacterSprite*>(sideNode->getChildByTag(kSmokeFrom));
    auto* to = dynamic_cast<TalkCharacterSprite*>(sideNode->getChildByTag(kSmokeTo));
    if (!from || !to) {
        engine::log("TextBox: the smoke swap needs characters %d and %d; nothing swapped", kSmokeFrom, kSmokeTo);
        return;
    }
    from->FadeTo(kCharacterFade, 0);
    to->FadeTo(kCharacterFade, 255);
    engine::ParticleSystem* smoke = common::CommFunc::getParticleSmoke();
    if (!smoke) return;
    // The smoke is a child of the incoming character, so this position is relative to that
    // character, not to the window.
    smoke->setPosition(engine::Vec2(130.0f, 230.0f));
    smoke->setScale(4.0f);
    to->addChild(smoke);
    // Ends the emission when the 0.4 s cross-fade is over; particles already in the air live out
    // their time. The action runs on the smoke itself, so the captured pointer is valid when it
    // fires.
    smoke->runAction(engine::Sequence::create(engine::DelayTime::create(kCharacterFade),
                                              engine::CallFunc::create([smoke] { smoke->stopSystem(); })));
}

// One flag covers both sides, so the first fade-end notice lets taps through again.
void TextBox::onCharacterAnimeEnd() {
    engine::log("各キャラクターのオリジナルのアニメーションが終わり");
    characterAnimating_ = false;
    if (box_) box_->setOpacity(255);
}

void TextBox::startText(float) {
    // The delay is used up here; otherwise it would also hold back the following lines.
    startDelay_ = 0.0f;
    if (box_) {
        // Without "boxVisible" the box is shown, so a line that wants it hidden has to say so
        // itself.
        const engine::Value boxVisible = TextBoxLine::find(line(lineNumber_), "boxVisible");
        box_->setVisible(boxVisible.isNull() ? true : boxVisible.asBool());
    }
    // Ends the wait that endLine() began for end sounds or an end effect before this line.
    busy_ = false;
    // One glyph a tick: 25 glyphs take about 2 s.
    schedule(&TextBox::typeGlyph, kTypeInterval);
    if (textArrow_) textArrow_->setVisible(false);
}

// Keeps no position of its own: opacity 0 marks a glyph not yet typed, and each tick reveals the
// first such label. After showTextAll() there is none left, so a tick changes nothing.
void TextBox::typeGlyph(float) {
    if (!talkLabels_) return;
    const engine::ChildWalk labels(*talkLabels_);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (labels[i]->getOpacity() != 0) continue;
        labels[i]->setOpacity(255);
        // Typing is silent while the box is hidden or fully transparent.
        if (box_ && box_->isVisible() && box_->getOpacity() != 0)
            common::Sounds::playSE(common::Sounds::getSePath("typewriter").asString().c_str());
        // The last glyph ends the typing: of 3 labels, the one at index 2 shows the arrow, stops
        // the timer and lets the next tap end the line.
        if (i + 1 == labels.size()) {
            if (textArrow_) textArrow_->setVisible(true);
            unschedule(&TextBox::typeGlyph);
            typingDone_ = true;
        }
        return;
    }
}

void TextBox::showTextAll() {
    engine::log("TextBox::showTextAll全表示");
    int shown = 0;
    if (talkLabels_) {
        for (engine::Node* label : talkLabels_->getChildren()) {
            label->setOpacity(255);
            ++shown;
        }
    }
    engine::log("文字数：%d", shown);
    if (textArrow_) textArrow_->setVisible(true);
    typingDone_ = true;
}

void TextBox::onBgImage(engine::Ref* sender, engine::ControlEvent event) {
    engine::log("TextBox::onBgImage");
    onTap(sender, event);
}

// The order of the checks matters: the final close, then blocked taps, an ordinary close, the
// ending text, unfinished typing and last the end of the line. A blocked tap is dropped, not kept
// for later.
void TextBox::onTap(engine::Ref*, engine::ControlEvent) {
    engine::log("TextBox::onTap");
    // Must be tested before busy_: the tap that started "finBlackFadeOut" set busy_, and the end
    // of that timeline sets finalFadeDone_ without clearing it.
    if (finalFadeDone_) {
        // The flags first: hide() normally frees the box.
        finalFadeDone_ = false;
        busy_ = true;
        hide();
        return;
    }
    if (busy_ || characterAnimating_) return;
    if (closeReady_) {
        hide();
        return;
    }
    // After an ending timeline this tap starts the final fade and shows the matching text; the box
    // then waits for completedAnimationSequenceNamed().
    if (endingStep_ >= 1 && endingStep_ <= 3) {
        if (engine::TimelineManager* timelines = getAnimationManager())
            timelines->runAnimationsForSequenceNamed("finBlackFadeOut");
        if (engine::Sprite* text = getEndingText(endingStep_)) text->setVisible(true);
        busy_ = true;
        return;
    }
    // The first tap during typing completes the text; it takes another one to move on.
    if (!typingDone_) {
        showTextAll();
        return;
    }
    endLine();
}

void TextBox::endLine() {
    const engine::ValueMap current = line(lineNumber_);
    // Becomes true when an end action or end effect is given, so that the last line does not close
    // the box before it has been seen.
    bool closesLater = false;
    for (const char* side : kSides) {
        if (TextBoxLine::find(asMap(TextBoxLine::find(current, side)), "endActionCd").isNull()) continue;
        closesLater = true;
        runSideAction(current, side, "end");
    }
    // The next line's typing waits 0.4 s for these sounds, and taps wait until startText(). On the
    // last line sounds alone do not postpone the closing.
    if (TextBoxLine::playSounds(asMap(TextBoxLine::find(current, "endSounds")))) {
        startDelay_ = kSoundDelay;
        busy_ = true;
    }
    const engine::Value endEffect = TextBoxLine::find(current, "endEffect");
    if (!endEffect.isNull()) {
        closesLater = true;
        if (engine::TimelineManager* timelines = getAnimationManager())
            timelines->runAnimationsForSequenceNamed(endEffect.asString().c_str());
        busy_ = true;
        // Tells completedAnimationSequenceNamed() that a finished timeline may release busy_.
        endEffectRunning_ = true;
    }
    if (lineNumber_ < lineCount_) {
        engine::log("次のテキスト：%d", lineNumber_ + 1);
        setTextSprite();
        // Can follow setTextSprite() because that only schedules the typing; no glyph has been
        // typed by then.
        typingDone_ = false;
        return;
    }
    engine::log("一通りの会話終わり");
    // Otherwise the closing comes from a callback: a last fade sets closeReady_ for the next tap,
    // and the two "FadeOutTextClose" timelines call hide() when they finish.
    if (!closesLater) hide();
}

void TextBox::completedAnimationSequenceNamed(const char* name) {
    const std::string timeline = name ? name : "";
    // The end of "Default Timeline" is not taken for the end effect, so it does not release taps
    // early.
    if (timeline != "Default Timeline" && endEffectRunning_) {
        endEffectRunning_ = false;
        busy_ = false;
    }
    if (timeline == "whiteFadeOutTextClose" || timeline == "blackFadeOutTextClose") {
        hide();
        return;
    }
    // Remembers which ending has played; the next tap in onTap() uses the step to pick its text.
    if (timeline == "ending7a") endingStep_ = 1;
    if (timeline == "ending7b") endingStep_ = 2;
    if (timeline == "ending7c") endingStep_ = 3;
    if (timeline == "finBlackFadeOut") finalFadeDone_ = true;
}

// Only builds the box and stores the key; nothing plays until show(). Gives null when the dialog
// could not be created, and a null key is stored as an empty one.
TextBox* TextBoxCreator::createLayer(const char* key) {
    TextBox* box = common::DialogCreator<TextBox>::createDialog(TextBox::kLayout);
    if (box) box->setTalkKey(key ? key : "");
    return box;
}

TextBox* TextBoxCreator::createLayer(const char* key, int n) {
    TextBox* box = createLayer(key);
    if (box) box->setNumber(n);
    return box;
}
