/*
 * An enemy that walks, can be touched and vanishes when struck. init builds the touch area and
 * draws the kind by the main character's level; onEnter starts a walk that restarts itself after
 * each leg. A touch only posts a notification with this sprite, and setDisappearance then starts
 * the end: walk stopped, a pause, the struck picture with an effect, a fade and removal. Sheet,
 * frames and name all derive from enemyCharacterKey, so it must be set before any of them is used.
 */
#include "EnemyCharacter.h"

#include "BoundedFormat.h"
#include "Common/CommFunc.h"
#include "Common/DataManager.h"
#include "Common/SimFunc.h"
#include "Common/Sounds.h"
#include "GameItems/HitArea.h"
#include "GameNotifications.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Seams.h"
#include "engine/events/NotificationCenter.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"

using engine::SpriteFrameCache;

namespace {

constexpr std::size_t kFrameNameLimit = 100;
constexpr std::size_t kSheetNameLimit = 255;
constexpr std::size_t kLevelKeyLimit = 100;
// Holds only until setCharacter fits the touch area to the picture.
constexpr float kInitialHitSize = 100.0f;
constexpr const char* kEffectPicture = "ccbResources/MainGame/EnemyCharacter/effect.png";
constexpr float kEffectFadeIn = 0.5f;
constexpr float kEffectRise = 15.0f;
constexpr float kEffectHold = 0.3f;
constexpr float kEffectFadeOut = 0.5f;

}  // namespace

EnemyCharacter* EnemyCharacter::create() { return engine::createAutoreleased<EnemyCharacter>(); }

// Takes the frames out of the shared cache, also for other enemies of the same kind. That is why
// the walk and the disappearance add the sheet again before they use a frame.
EnemyCharacter::~EnemyCharacter() { SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheetName()); }

bool EnemyCharacter::init() {
    if (!CharacterSprite::init()) return false;
    // Created before setCharacter, which resizes it.
    touchButton = HitArea::create(engine::Size(kInitialHitSize, kInitialHitSize), this, &EnemyCharacter::onCharacter);
    if (!touchButton) return false;
    centreHitArea();
    addChild(touchButton);
    enemyCharacterKey = engine::Value(kUnchosenKind);
    setCharacter();
    return true;
}

void EnemyCharacter::onEnter() {
    CharacterSprite::onEnter();
    runWalkAnimation();
}

void EnemyCharacter::onExit() { CharacterSprite::onExit(); }

std::string EnemyCharacter::sheetName() const {
    return boundedFormat(kSheetNameLimit, "ccbResources/MainGame/EnemyCharacter/%s.plist",
                         enemyCharacterKey.asString().c_str());
}

// The number is padded to two digits: frame 2 of kind K is "K02.png".
std::string EnemyCharacter::frameName(int number) const {
    return boundedFormat(kFrameNameLimit, "%s%02d.png", enemyCharacterKey.asString().c_str(), number);
}

void EnemyCharacter::addSheet() const {
    const std::string picture = boundedFormat(kSheetNameLimit, "ccbResources/MainGame/EnemyCharacter/%s.png",
                                              enemyCharacterKey.asString().c_str());
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheetName(), picture);
}

// A frame that is not in the cache leaves the present picture in place.
void EnemyCharacter::showFrame(int number) {
    if (engine::SpriteFrame* frame = SpriteFrameCache::getInstance()->findSpriteFrame(frameName(number))) {
        setSpriteFrame(frame);
    }
}

// Works from the present content size, so it has to run again whenever the picture changes size.
void EnemyCharacter::centreHitArea() {
    touchButton->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

// Walks the candidates of the level with a running upper bound, in tenths of a percent. With
// probabilities 30 and 50 the bounds are 300 and 800: roll 300 takes the first, 301 the second,
// and 801 none, which gives kUnchosenKind.
std::string EnemyCharacter::drawKind(uint32_t roll) const {
    const engine::ValueMap table = engine::FileUtils::getValueMapFromFile(kProbabilityFile);
    const std::string levelKey = boundedFormat(kLevelKeyLimit, "lv%d", level);
    if (!common::CommFunc::mapKeyExists(table, levelKey)) return kUnchosenKind;

    int total = 0;
    for (const engine::Value& entry : table.at(levelKey).vectorRef()) {
        const engine::ValueMap& candidate = entry.mapRef();
        const auto probability = candidate.find("probability");
        const auto kind = candidate.find("enemyCharacterKey");
        if (probability == candidate.end() || kind == candidate.end()) {
            engine::log("EnemyCharacter: a candidate of %s lacks probability or enemyCharacterKey; skipped",
                        levelKey.c_str());
            // A skipped candidate adds nothing to the total, so the ones after it move down into
            // its range.
            continue;
        }
        const float upper = static_cast<float>(total) + probability->second.asFloat() * 10.0f;
        if (static_cast<float>(roll) <= upper) return kind->second.asString();
        // The cast drops what is below a tenth of a percent: a bound of 123.5 is carried on as
        // 123.
        total = static_cast<int>(upper);
    }
    return kUnchosenKind;
}

void EnemyCharacter::setCharacter() {
    // Read before the draw, which builds its table key from it: level 3 reads "lv3".
    level = common::DataManager::getInstance()->getMainCharacterLevel();
    // Gives 1 to 1000. Starting at 1 keeps a candidate with probability 0 from being taken, since
    // a roll of 0 would meet its bound of 0.
    const uint32_t roll = (engine::Random::draw32() % 1000U) + 1U;
    std::string kind = drawKind(roll);
    if (kind == kUnchosenKind) {
        engine::log("ヒットしなかったのでノーマルキャラを出します。");
        kind = kFallbackKind;
    }
    enemyCharacterKey = engine::Value(kind);

    common::DataManager::getInstance()->setHaveEnemy(kind.c_str(), true);
    // The two notifications go out only when the kind's entry is not yet set, and the entry is set
    // before they are posted.
    if (!common::SimFunc::getBatchList(kind.c_str())) {
        common::SimFunc::setBatchList(kind.c_str(), true);
        engine::NotificationCenter::getInstance()->postNotification(GameNotification::kMenuBatch0On);
        engine::NotificationCenter::getInstance()->postNotification(GameNotification::kMenuBatch9On);
    }

    // The order matters: the sheet supplies the frame, the frame sets the content size, and the
    // touch area is sized and centred by it.
    addSheet();
    showFrame(0);
    touchButton->setPreferredSize(getContentSize());
    centreHitArea();
}

void EnemyCharacter::runWalkAnimation(float /*dt*/) { runWalkAnimation(); }

void EnemyCharacter::runWalkAnimation() {
    setCharaScale();
    addSheet();
    // The closing call starts the next leg, so the scale and the sheet are renewed for each one.
    // The loop runs until the actions are stopped.
    runAction(engine::Sequence::create(createWalkLeg(frameName(0), frameName(1)),
                                       engine::CallFunc::create([this] { runWalkAnimation(); })));
}

void EnemyCharacter::onCharacter(engine::Ref* /*sender*/, engine::Control::EventType /*event*/) {
    // The name carries the kind to whoever receives the notification, so it is set before the
    // post.
    setName(enemyCharacterKey.asString());
    engine::NotificationCenter::getInstance()->postNotification(GameNotification::kEnemyTouch, this);
}

void EnemyCharacter::setDisappearance(engine::Ref* /*object*/) {
    common::Sounds::playSE("Sounds/attack_voice.mp3");
    // Disabled at once, so that a second touch cannot report an enemy already struck.
    touchButton->setEnabled(false);
    // Ends the walk loop too; otherwise its closing call would start another leg during the fade.
    stopAllActions();
    scheduleOnce(&EnemyCharacter::runDisappearance, kStrikeDelay);
}

void EnemyCharacter::runDisappearance(float /*dt*/) {
    common::Sounds::playSE("Sounds/magic-stick.mp3");
    addSheet();
    showFrame(2);

    if (engine::Sprite* effect = engine::Sprite::create(kEffectPicture)) {
        // Starts transparent for the fade-in. The effect rises 15 points while it appears in 0.5
        // s, holds for 0.3 s and fades in 0.5 s, 1.3 s in all.
        effect->setOpacity(0);
        effect->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        addChild(effect);
        effect->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::FadeIn::create(kEffectFadeIn),
                                  engine::MoveBy::create(kEffectFadeIn, engine::Vec2(0.0f, kEffectRise))),
            engine::DelayTime::create(kEffectHold), engine::FadeTo::create(kEffectFadeOut, 0)));
    }
    // Removal comes last and takes the effect with it, as the effect is a child of this sprite.
    runAction(engine::Sequence::create(engine::FadeTo::create(kFadeDuration, 0),
                                       engine::DelayTime::create(kRemovalPause), engine::RemoveSelf::create(true)));
}
