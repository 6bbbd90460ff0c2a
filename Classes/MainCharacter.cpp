/*
 * Drives the creature as a loop of timed steps: runWalkAnimation runs a leg, endWalkLeg stands it
 * still with a possible bubble and schedules the next leg. An attack, a level-up or a bubble pose
 * interrupts that loop by stopping the actions; the attack and the pose lead back into it through
 * runWalkAnimation. The members level and characterKey hold the form on display, while DataManager
 * holds the stored form. The two differ between a level-up and the next setCharacter, and
 * levelUpAnimation relies on that difference to know the old form from the new.
 */
#include "MainCharacter.h"

#include <vector>

#include "BoundedFormat.h"
#include "Common/DataManager.h"
#include "MainScreen.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Seams.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"

using engine::SpriteFrameCache;

namespace {

constexpr std::size_t kFrameNameLimit = 100;
constexpr std::size_t kSheetNameLimit = 255;
constexpr float kLevelUpMoveDuration = 1.5f;
constexpr float kLevelUpUntintDuration = 0.5f;
constexpr float kLevelUpFrameDelay = 0.08f;
// Each alternation adds one old and one new frame, so the change takes 16 x 2 x 0.08 = 2.56 s;
// with 1.5 s of darkening and 0.5 s of untinting before it, the whole animation lasts 4.56 s.
constexpr int kLevelUpAlternations = 16;
constexpr float kBubblePoseFrameDelay = 0.1f;
constexpr float kBubblePoseHold = 1.4f;
constexpr float kSilhouetteAlphaThreshold = 0.01f;

}  // namespace

MainCharacter* MainCharacter::create() { return engine::createAutoreleased<MainCharacter>(); }

MainCharacter::~MainCharacter() {
    common::DataManager* data = common::DataManager::getInstance();
    // The sheet is named after the stored form, not after the members level and characterKey.
    const std::string sheet = sheetName(data->getMainCharacterLevel(), data->getMainCharacterKey().asString());
    SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet);
}

bool MainCharacter::init() {
    if (!CharacterSprite::init()) return false;
    engine::log("MainCharacter::init");
    // The node has to exist before setCharacter runs below, since that empties it and fills it
    // with the form's bubbles.
    talkTextNode = engine::Node::create();
    talkTextNode->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    talkTextNode->setPosition(getContentSize().width / 2, 0.0f);
    addChild(talkTextNode);
    setCharacter();
    return true;
}

void MainCharacter::onEnter() {
    CharacterSprite::onEnter();
    engine::log("MainCharacter::onEnter");
    // Starts the walking loop; each later leg is scheduled by endWalkLeg or by the end of an
    // attack, or started by the end of a bubble pose.
    scheduleOnce(&MainCharacter::runWalkAnimation, kFirstWalkDelay);
}

void MainCharacter::onExit() {
    engine::log("MainCharacter::onExit");
    CharacterSprite::onExit();
}

std::string MainCharacter::sheetName(int formLevel, const std::string& formKey) {
    // Level 3 with the key "3a" gives ".../level3_3a.plist"; addFormSheet builds the matching
    // ".png" the same way, so the two patterns must stay alike.
    return boundedFormat(kSheetNameLimit, "ccbResources/MainGame/MainCharacter/level%d_%s.plist", formLevel,
                         formKey.c_str());
}

void MainCharacter::addFormSheet(int formLevel, const std::string& formKey) {
    const std::string picture = boundedFormat(kSheetNameLimit, "ccbResources/MainGame/MainCharacter/level%d_%s.png",
                                              formLevel, formKey.c_str());
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheetName(formLevel, formKey), picture);
}

std::string MainCharacter::frameName(int number) const { return frameName(characterKey.asString(), number); }

std::string MainCharacter::frameName(const std::string& formKey, int number) const {
    // The number is padded to two digits: key "3a" and number 1 give "lv3a_01.png".
    return boundedFormat(kFrameNameLimit, "lv%s_%02d.png", formKey.c_str(), number);
}

// Called again before frames are used, so that a lookup does not depend on the cache still holding
// the sheet of the shown form.
void MainCharacter::addSheet() const { addFormSheet(level, characterKey.asString()); }

void MainCharacter::showFrame(int number) {
    // A frame that is not found leaves the current picture in place.
    if (engine::SpriteFrame* frame = SpriteFrameCache::getInstance()->findSpriteFrame(frameName(number))) {
        setSpriteFrame(frame);
    }
}

void MainCharacter::setCharacter() {
    common::DataManager* data = common::DataManager::getInstance();
    // Both members must be set before addSheet and showFrame, which build their file and frame
    // names from them.
    level = data->getMainCharacterLevel();
    characterKey = engine::Value(data->getMainCharacterKey().asString());
    engine::log("現在のレベル:%d", level);
    engine::log("キャラクターのキー:%s", characterKey.asString().c_str());

    addSheet();
    showFrame(0);

    // The bubbles of the previous form go first; otherwise two children would share a tag and
    // lookups by tag could return the old one.
    if (talkTextNode->getChildrenCount() > 0) talkTextNode->removeAllChildrenWithCleanup(true);
    // Placed after showFrame, because the content size follows the frame on display and the
    // bubbles belong at the top centre of the new picture.
    talkTextNode->setPosition(getContentSize().width / 2, getContentSize().height);
    for (int i = 1; i <= kBubbleCount; ++i) {
        const std::string name =
            boundedFormat(kFrameNameLimit, "text/lv%s_%02d.png", characterKey.asString().c_str(), i);
        engine::SpriteFrame* frame = SpriteFrameCache::getInstance()->findSpriteFrame(name);
        // A form may have fewer than four bubbles. The missing number is skipped without
        // renumbering the others, so the tag always equals the number in the frame name.
        if (!frame) continue;
        engine::Sprite* bubble = engine::Sprite::createWithSpriteFrame(frame);
        bubble->setVisible(false);
        bubble->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        talkTextNode->addChild(bubble, 0, i);
    }
}

void MainCharacter::hideAllTalkText() {
    for (engine::Node* bubble : talkTextNode->getChildren()) bubble->setVisible(false);
}

void MainCharacter::runWalkAnimation(float /*dt*/) { runWalkAnimation(); }

void MainCharacter::runWalkAnimation() {
    // This is the only place that clears the flag, so a new attack becomes possible when walking
    // resumes, not at the moment of the strike.
    attackFlag = false;
    setCharaScale();
    hideAllTalkText();
    addSheet();

    // The callback closes the loop: with a leg of 3 s and a stand of 2.5 s, a new leg starts about
    // every 5.5 s.
    engine::Action* leg = engine::Sequence::create(createWalkLeg(frameName(1), frameName(2)),
                                                   engine::CallFunc::create([this] { endWalkLeg(); }));
    leg->setTag(kWalkActionTag);
    runAction(leg);
}

int MainCharacter::showRandomBubble() {
    // The lowest two bits give 0 to 3, and adding one gives a tag from 1 to 4: a draw of 6 leaves
    // 2 and so picks tag 3. A form with only bubbles 1 and 2 therefore shows one in about half of
    // the pauses.
    const int tag = static_cast<int>(engine::Random::draw32() & 3U) + 1;
    engine::Node* bubble = talkTextNode->getChildByTag(tag);
    if (!bubble) return 0;
    addSheet();
    bubble->setVisible(true);
    return tag;
}

void MainCharacter::endWalkLeg() {
    showFrame(0);
    showRandomBubble();
    scheduleOnce(&MainCharacter::runWalkAnimation, kStandDuration);
}

void MainCharacter::runAttackAnimation(engine::Node* prey) {
    if (attackFlag || prey == nullptr) return;
    attackFlag = true;
    // Both the running leg and the scheduled next one must go. A leg starting during the run would
    // compete with the movement and clear attackFlag before the strike.
    stopAllActions();
    hideAllTalkText();
    unschedule(&MainCharacter::runWalkAnimation);
    addSheet();

    engine::Vec2 target = prey->getPosition();
    target.y -= 1.0f;
    const float halfWidth = prey->getContentSize().width / 2;
    // The target is the prey's edge, on the side given by its flip. For prey at x 300 with a width
    // of 80, a flipped one is approached at 260 and an unflipped one at 340; the character takes
    // over the same flip. Prey that is not a sprite counts as unflipped.
    auto* preySprite = dynamic_cast<engine::Sprite*>(prey);
    if (preySprite && preySprite->isFlippedX()) {
        setFlippedX(true);
        target.x -= halfWidth;
    } else {
        setFlippedX(false);
        target.x += halfWidth;
    }
    engine::Action* run =
        engine::Sequence::create(engine::MoveTo::create(kAttackRunDuration, target), engine::CallFunc::create([this] {
                                     showFrame(3);
                                     // With the run of 0.15 s and this delay of 0.75 s, attackFlag
                                     // stays set for about 0.9 s.
                                     scheduleOnce(&MainCharacter::runWalkAnimation, kAfterStrikeDelay);
                                 }));
    run->setTag(kAttackActionTag);
    runAction(run);
    setCharaScale();
}

// Call it after the stored form has advanced but before levelUpChange: the old form comes from the
// members, the new one from DataManager. Walking is stopped as soon as the action is built, not
// when it is run, and nothing here starts it again.
engine::FiniteTimeAction* MainCharacter::levelUpAnimation() {
    stopAllActions();
    hideAllTalkText();
    unschedule(&MainCharacter::runWalkAnimation);

    common::DataManager* data = common::DataManager::getInstance();
    const int newLevel = data->getMainCharacterLevel();
    const std::string newKey = data->getMainCharacterKey().asString();
    const std::string oldKey = characterKey.asString();
    // Both sheets have to be loaded together, since the change alternates between frames of the
    // two forms.
    addSheet();
    addFormSheet(newLevel, newKey);

    std::vector<std::string> alternating;
    for (int i = 0; i < kLevelUpAlternations; ++i) {
        alternating.push_back(frameName(oldKey, 0));
        alternating.push_back(frameName(newKey, 0));
    }
    // Missing frames must not shorten the animation: the caller times the dialog after it.
    std::vector<engine::SpriteFrame*> frames;
    for (const std::string& name : alternating) {
        if (engine::SpriteFrame* frame = SpriteFrameCache::getInstance()->findSpriteFrame(name))
            frames.push_back(frame);
    }
    engine::FiniteTimeAction* change = nullptr;
    // Just one missing picture removes 16 of the 32 frames and would halve the time. In that case
    // a plain delay of 32 x 0.08 = 2.56 s stands in for the change.
    if (frames.size() == alternating.size()) {
        change = engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, kLevelUpFrameDelay, 1));
    } else {
        engine::log("MainCharacter::levelUpAnimation: frames of form %s or %s are missing", oldKey.c_str(),
                    newKey.c_str());
        change = engine::DelayTime::create(kLevelUpFrameDelay * static_cast<float>(alternating.size()));
    }

    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // Moving and blackening run side by side, so this step takes 1.5 s and not 3 s.
    engine::FiniteTimeAction* darken = engine::Spawn::create(
        engine::MoveTo::create(kLevelUpMoveDuration, engine::Vec2(window.width / 2, window.height / 2)),
        engine::TintTo::create(kLevelUpMoveDuration, 0, 0, 0));
    engine::FiniteTimeAction* sequence =
        engine::Sequence::create(darken, engine::TintTo::create(kLevelUpUntintDuration, 255, 255, 255), change);
    return engine::Spawn::create(sequence);
}

void MainCharacter::levelUpChange() {
    // The old name must be taken before setCharacter overwrites level and characterKey, and the
    // sheet is removed only once the sprite has moved on to the new form's frame.
    const std::string oldSheet = sheetName(level, characterKey.asString());
    setCharacter();
    SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(oldSheet);
}

void MainCharacter::onCharacter(engine::Ref* /*sender*/, engine::ControlEvent /*event*/) {
    const MainScreen* screen = MainScreen::above(this);
    // A character that is not below a main screen counts as not busy.
    if (screen && screen->isBusy()) return;
    hideAllTalkText();
    const int bubbleTag = showRandomBubble();
    // Returning before stopAllActions lets the current walk go on when the form lacks the drawn
    // bubble.
    if (bubbleTag == 0) return;
    stopAllActions();
    // The pose lasts 0.1 + 1.4 = 1.5 s. The callback keeps the bubble's tag rather than its
    // pointer, because setCharacter may have removed the bubble by then.
    engine::Action* pose = engine::Sequence::create(
        animateFrames({frameName(0)}, kBubblePoseFrameDelay, 1), engine::DelayTime::create(kBubblePoseHold),
        engine::CallFunc::create([this, bubbleTag] {
            if (engine::Node* bubble = talkTextNode->getChildByTag(bubbleTag)) {
                bubble->setVisible(false);
            }
            runWalkAnimation();
        }));
    pose->setTag(kBubblePoseActionTag);
    runAction(pose);
}

void MainCharacter::levelUpAnimtion() {
    common::DataManager* data = common::DataManager::getInstance();
    const std::string newKey = data->getMainCharacterKey().asString();
    addSheet();
    addFormSheet(data->getMainCharacterLevel(), newKey);
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    engine::SpriteFrame* oldFrame = cache->findSpriteFrame(frameName(0));
    engine::SpriteFrame* newFrame = cache->findSpriteFrame(frameName(newKey, 0));
    // Both frames are checked before a node is added, so a missing one leaves the character's
    // children unchanged.
    if (!oldFrame || !newFrame) {
        engine::log("MainCharacter::levelUpAnimtion: frames of form %s or %s are missing",
                    characterKey.asString().c_str(), newKey.c_str());
        return;
    }

    engine::Sprite* oldForm = engine::Sprite::createWithSpriteFrame(oldFrame);
    addChild(oldForm);

    const engine::Size newSize = newFrame->getOriginalSize();
    engine::LayerColor* fill =
        engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), newSize.width, newSize.height);
    // A colour layer extends from its lower left corner, so it is moved back by half its size to
    // centre it on the clipping node: a 200 x 300 picture gives (-100, -150).
    fill->setPosition(-newSize.width / 2, -newSize.height / 2);
    engine::ClippingNode* silhouette = engine::ClippingNode::create(oldForm);
    silhouette->setAlphaThreshold(kSilhouetteAlphaThreshold);
    silhouette->addChild(fill);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    silhouette->setPosition(window.width / 2, window.height / 2);
    addChild(silhouette);

    engine::ClippingNode* outside = engine::ClippingNode::create(engine::Sprite::createWithSpriteFrame(newFrame));
    outside->setInverted(true);
    outside->setAlphaThreshold(kSilhouetteAlphaThreshold);
    outside->addChild(engine::Sprite::createWithSpriteFrame(newFrame));
    addChild(outside);
}
