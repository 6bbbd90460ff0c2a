/*
 * Builds a scrolling page of story icons and plays the conversation behind the one that is
 * touched. onEnter reads the story records, turns each into an icon and counts how many are open,
 * which decides the state of the after-story button. An icon carries its conversation key as its
 * name and its story number as its tag, so onIcon() needs no look back at the records. When a
 * conversation ends, __textBoxIcon() reads an end code and goes on to another talk, an ending
 * scene or the main music.
 */
#include "GameDialog/Story/StoryDialog.h"

#include <string>

#include "Common/CommFunc.h"
#include "Common/DataManager.h"
#include "Common/SimFunc.h"
#include "Common/Sounds.h"
#include "Common/TypewriterLayer.h"
#include "Ending.h"
#include "GameDialog/GeneralDialog.h"
#include "GameDialog/Story/StoryContents.h"
#include "GameDialog/Story/StoryLine.h"
#include "GameNotifications.h"
#include "Host/Metaps.h"
#include "Opening.h"
#include "engine/base/ContentFaults.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/Touch.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using common::Sounds;
using engine::ui::Widget;

namespace {

// Conversation end codes that lead on.
constexpr int kLeadsToSecondTalk = 4;
constexpr const char* kSecondTalkKey = "before_evolution_3_2";
// Codes 12 to 15 become endings 1 to 4 by taking off kEndingCodeOffset: 13 - 11 = 2. If the range
// moves, the offset has to move with it.
constexpr int kFirstEndingCode = 12;
constexpr int kLastEndingCode = 15;
constexpr int kEndingCodeOffset = 11;
constexpr int kDirectEnding = 3;

// A record's value, or the empty value when the record lacks the key.
engine::Value field(const engine::ValueMap& record, const char* key) {
    const auto found = record.find(key);
    return found == record.end() ? engine::Value() : found->second;
}

// A null scene leaves the running one in place.
void replaceScene(engine::Scene* scene) {
    if (scene) engine::Director::getInstance()->replaceScene(scene);
}

// The anchor is the middle of the top edge, so y says where the button's top lies: the prologue at
// kPageHeight touches the top of the page.
engine::ui::Button* pageButton(const char* frame, float x, float y) {
    engine::ui::Button* button = engine::ui::Button::create();
    button->loadTextureNormal(frame, Widget::TextureResType::PLIST);
    button->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    button->setPosition(engine::Vec2(x, y));
    return button;
}

}  // namespace

std::span<const common::MemberBinding<StoryDialog>> StoryDialog::layoutMembers() {
    static constexpr common::MemberBinding<StoryDialog> members[] = {
        common::bindMember<&StoryDialog::metapsBtn_>("metapsBtn"),
        common::bindMember<&StoryDialog::dialogBase_>("dialogBase"),
        common::bindMember<&StoryDialog::scrollPosition_>("scrollPosition"),
    };
    return members;
}

std::span<const common::HandlerBinding<StoryDialog>> StoryDialog::layoutHandlers() {
    static constexpr common::HandlerBinding<StoryDialog> handlers[] = {
        {"onClose", &StoryDialog::onClose},
        {"onMetaps", &StoryDialog::onMetaps},
    };
    return handlers;
}

std::span<const char* const> StoryDialog::unloadedSheets() {
    static constexpr const char* sheets[] = {kSheet};
    return sheets;
}

void StoryDialog::onEnter() {
    LayoutDialog::onEnter();
    if (metapsBtn_) metapsBtn_->setVisible(false);
    // Paired with removeAllObservers() in onExit(); without that, a notice could still reach a
    // dialog that has left the stage.
    engine::NotificationCenter::getInstance()->addObserver(this, &StoryDialog::textBoxEndEvent,
                                                           GameNotification::kTextBoxEnd);
    common::CommFunc::setCascadeOpacity(dialogBase_.get());
    setScrollContents();
}

void StoryDialog::onEnterTransitionDidFinish() {
    LayoutDialog::onEnterTransitionDidFinish();
    runOpening(dialogBase_.get(), createFadeInShowAdAction(kAdPlacement));
}

void StoryDialog::onExit() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    LayoutDialog::onExit();
}

// Returns true whatever the base answers, so a touch is claimed even where the base would let it
// go. A null touch is logged as 0, 0.
bool StoryDialog::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    LayoutDialog::onTouchBegan(touch, event);
    const engine::Vec2 at = touch ? touch->getLocation() : engine::Vec2();
    engine::log("x:%f, y:%f ", static_cast<double>(at.x), static_cast<double>(at.y));
    return true;
}

// The mere presence of default_open opens a record; its value is not read. Other stories depend on
// what DataManager has stored under their key.
bool StoryDialog::isOpen(const engine::ValueMap& record) {
    if (common::CommFunc::mapKeyExists(record, "default_open")) return true;
    const std::string key = field(record, "key").asString();
    return common::DataManager::getInstance()->openedStory(key.c_str());
}

// The name and tag set here are used later: onIcon() takes the name as the conversation key, and
// setScrollContents() finds the icon's slot by the tag. Changing either breaks that link.
engine::ui::Button* StoryDialog::__createMainCharaButton(const engine::ValueMap& record) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet, kSheetTexture);
    const std::string key = field(record, "key").asString();
    const bool mainStory = field(record, "storyMainKey").asBool();

    engine::ui::Button* button = engine::ui::Button::create();
    button->setName(field(record, "text_key").asString());
    button->setTag(field(record, "no").asInt());
    button->loadTextureNormal(mainStory ? "story_icon.png" : "story2_icon.png", Widget::TextureResType::PLIST);

    const bool open = isOpen(record);
    std::string face;
    if (open) {
        engine::log("ストーリー解放:%s", key.c_str());
        face = "CharacterName/" + field(record, "image_path").asString();
    } else {
        engine::log("ストーリーみてない:%s", key.c_str());
        face = mainStory ? "story_lock.png" : "story2_lock.png";
    }
    // The face is centred by the button's content size, so the background has to be loaded first.
    // A missing frame is logged and leaves the icon without a face, still enabled if the story is
    // open.
    if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(face)) {
        const engine::Size size = button->getContentSize();
        picture->setPosition(engine::Vec2(size.width / 2, size.height / 2));
        button->addChild(picture);
    } else {
        engine::logContentFault(face, "StoryDialog::__createMainCharaButton: no frame %s", face.c_str());
    }
    // A locked story's button is disabled, which keeps a touch on it from starting the
    // conversation.
    button->setEnabled(open);
    return button;
}

// Meant to run once per dialog: the two counters are only counted up here, so a second call would
// count the stories again.
void StoryDialog::setScrollContents() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet, kSheetTexture);
    const float width = dialogBase_ ? dialogBase_->getContentSize().width : 0.0f;

    scrollView_ = engine::ui::ScrollView::create();
    scrollView_->setContentSize(engine::Size(width, kViewHeight));
    scrollView_->setPosition(engine::Vec2(5, 0));
    scrollView_->setAnchorPoint(engine::Vec2(0, 1));
    scrollView_->setBounceEnabled(true);
    scrollView_->setDirection(engine::ui::ScrollView::Direction::VERTICAL);

    const engine::ValueVector stories = engine::FileUtils::getValueVectorFromFile(kStoriesFile);
    scrollView_->setInnerContainerSize(engine::Size(width, kPageHeight));

    engine::ui::Button* prologue = pageButton("prologue_on.png", width / 2, kPageHeight);
    prologue->addTouchEventListener(this, &StoryDialog::onOpening);
    scrollView_->addChild(prologue);

    StoryContents* slots = StoryContentsCreator::createLayer();
    if (StoryLine* line = StoryLineCreator::createLayer()) {
        line->setPosition(engine::Vec2(width / 2, kPageHeight));
        line->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        scrollView_->addChild(line);
    }

    for (const engine::Value& entry : stories) {
        // Entries that are not maps get no icon and are not counted.
        if (entry.getType() != engine::Value::Type::MAP) continue;
        const engine::ValueMap& record = entry.asValueMap();
        engine::ui::Button* icon = __createMainCharaButton(record);
        icon->addTouchEventListener(this, &StoryDialog::onIcon);
        engine::Node* slot =
            slots && slots->getStoryButton() ? slots->getStoryButton()->getChildByTag(icon->getTag()) : nullptr;
        // An icon with no slot stays off the page but is still counted below, so its story must
        // also be open before the after-story unlocks.
        if (slot) {
            icon->setPosition(engine::Vec2(slot->getPositionX() + kIconOffsetX, slot->getPositionY()));
            scrollView_->addChild(icon);
        }
        if (isOpen(record)) {
            engine::log("ストーリー解放:%s", field(record, "key").asString().c_str());
            ++openCnt_;
        }
        ++afterBtnCnt_;
    }
    engine::log("openCnt:%d afterBtnCnt:%d", openCnt_, afterBtnCnt_);

    // The after-story needs every counted story open: 11 of 12 gives the off frame, 12 of 12 the
    // on frame. With no stories at all, 0 < 0 is false and it counts as unlocked.
    engine::ui::Button* after =
        pageButton(openCnt_ < afterBtnCnt_ ? "afterstory_off.png" : "afterstory_on.png", width / 2, kAfterStoryY);
    after->addTouchEventListener(this, &StoryDialog::onAfter);
    scrollView_->addChild(after);

    if (scrollPosition_) {
        scrollPosition_->addChild(scrollView_);
    } else {
        engine::log("StoryDialog::setScrollContents: no scrollPosition; the page is not shown");
        // No parent has taken the page in this case, so the member is cleared instead of being
        // left to refer to it.
        scrollView_ = nullptr;
    }
}

// Sets the same end handler each time, so a second talk started from __textBoxIcon() reports back
// there as well.
void StoryDialog::playConversation(engine::Node* conversation) {
    auto* layer = dynamic_cast<Typewriter::TypewriterLayer*>(conversation);
    if (!layer) return;  // the player has logged why
    layer->setTextAllLoadEndHandler(&StoryDialog::__textBoxIcon);
    addChild(layer, kConversationZOrder, kConversationTag);
}

// Acts on release only and ignores the other touch phases. The kEndingStoryKey icon goes straight
// to an ending scene; the others start the conversation named by the icon.
void StoryDialog::onIcon(engine::Ref* sender, TouchEventType event) {
    auto* icon = dynamic_cast<engine::Node*>(sender);
    if (event != TouchEventType::ENDED || !icon) return;
    engine::log("StoryDialog::onIcon");
    Sounds::playSE(kForwardSound);
    const std::string key = icon->getName();
    engine::log("会話のキーきーきーきーきー:%s", key.c_str());
    if (key == kEndingStoryKey) {
        replaceScene(Ending::createScene(kDirectEnding, false));
        return;
    }
    playConversation(Typewriter::TypewriterLayer::create(this, kConversationFile, key, icon->getTag()));
}

// Chooses what follows a conversation by the tag of the node handed in, with null counting as 0.
// Code 4 starts the second talk, 13 shows ending 2, and 7 falls through to the main music.
void StoryDialog::__textBoxIcon(engine::Node* layer) {
    const int code = layer ? layer->getTag() : 0;
    engine::log("会話のキーきーきーきーきー:%d", code);
    if (code == kLeadsToSecondTalk) {
        playConversation(Typewriter::TypewriterLayer::create(this, kConversationFile, kSecondTalkKey, true));
    } else if (code >= kFirstEndingCode && code <= kLastEndingCode) {
        replaceScene(Ending::createScene(code - kEndingCodeOffset, false));
    } else {
        Sounds::playBgm(Sounds::kMainBgm, true);
    }
}

// The button stays touchable while it shows the off frame; the count comparison then answers with
// a message instead of the conversation. It has to stay the same as the one that picks the frame
// in setScrollContents().
void StoryDialog::onAfter(engine::Ref*, TouchEventType event) {
    if (event != TouchEventType::ENDED) return;
    Sounds::playSE(kForwardSound);
    if (openCnt_ < afterBtnCnt_) {
        if (GeneralDialog* message = GeneralDialogCreator::createLayer("after_story_clear")) message->show();
        return;
    }
    playConversation(Typewriter::TypewriterLayer::create(this, kConversationFile, "afterStory", true));
}

void StoryDialog::onOpening(engine::Ref*, TouchEventType event) {
    if (event != TouchEventType::ENDED) return;
    engine::log("StoryDialog::onOpening");
    Sounds::playSE(kForwardSound);
    // The replacement takes effect at the next frame, after this handler has returned.
    engine::Scene* opening = Opening::createScene();
    hide();
    replaceScene(opening);
}

void StoryDialog::onEndingScene(engine::Ref*, TouchEventType event) {
    if (event != TouchEventType::ENDED) return;
    engine::log("StoryDialog::onEndingScene");
    Sounds::playSE(kForwardSound);
    hide();
}

void StoryDialog::onEndingText(engine::Ref* sender, TouchEventType event) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (event != TouchEventType::ENDED || !node) return;
    engine::log("StoryDialog::onEndingText");
    Sounds::playSE(kForwardSound);
    auto* layer = Typewriter::TypewriterLayer::create(this, kConversationFile, node->getName(), true);
    if (!layer) return;
    layer->setCallBackHandlerClose(this, &StoryDialog::__textBoxEndingText);
    addChild(layer, kConversationZOrder, kConversationTag);
    setVisible(false);
}

void StoryDialog::__textBoxEndingText(engine::Node*) {}

// Runs on each kTextBoxEnd notice and undoes the setVisible(false) of onEndingText(); a dialog
// that is already visible stays as it is.
void StoryDialog::textBoxEndEvent(engine::Ref*) { setVisible(true); }

// Posts the close notice, checks the daily bonus and hides last. onOpening() hides without the
// first two steps, as it goes on to replace the scene.
void StoryDialog::onClose(engine::Ref*, engine::ControlEvent) {
    engine::log("StoryDialog::onClose");
    Sounds::playSE(kCloseSound);
    engine::NotificationCenter::getInstance()->postNotification(GameNotification::kMainMenuDialogClose);
    common::SimFunc::checkDailyBonus();
    hide();
}

void StoryDialog::onMetaps(engine::Ref*, engine::ControlEvent) {
    engine::log("StoryDialog::onMetaps");
    Sounds::playSE(kForwardSound);
    Ads::Metaps::offerWall();
}

StoryDialog* StoryDialogCreator::createLayer() { return common::DialogCreator<StoryDialog>::createDialog(); }
