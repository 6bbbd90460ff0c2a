/*
 * Shows the player's status (portrait, level, EXP bar and item marks) and runs two countdowns, one
 * to the next prey and one to the next scratch life. Both tick on a schedule but subtract the time
 * measured since a stamp kept in DataManager, so late or missed ticks do not slow them.
 * DataManager also keeps each period's start, from which a later entry can work out the rest. The
 * prey countdown ends by posting a notification; the scratch countdown adds a life and restarts
 * itself until the lives are full. Entry restores the scratch state before showing it.
 */
#include "GameItems/MenuLayer.h"

#include <algorithm>
#include <string>

#include "BoundedFormat.h"
#include "Common/CommFunc.h"
#include "Common/DataManager.h"
#include "Common/PointManager.h"
#include "Common/SimFunc.h"
#include "Common/Sounds.h"
#include "GameItems/StatusClocks.h"
#include "GameNotifications.h"
#include "Host/Metaps.h"
#include "MainScreen.h"
#include "MainScreenDialogs.h"
#include "engine/base/ContentFaults.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/render/SpriteFrameCache.h"

using common::DataManager;
using engine::NotificationCenter;

namespace {

constexpr const char* kStatusSheet = "ccbResources/MainGame/Status.plist";
constexpr const char* kStatusPicture = "ccbResources/MainGame/Status.png";
constexpr const char* kMenusSheet = "ccbResources/MainGame/Menus.plist";
constexpr const char* kMenusPicture = "ccbResources/MainGame/Menus.png";
// Bounds the length of each frame name built by boundedFormat.
constexpr std::size_t kFrameNameLimit = 100;
// The highest percentage given to the EXP bar; a full bar and a need of zero or less both end
// here.
constexpr float kNearlyFull = 99.9f;
// The EXP need shown while the main character has no record.
constexpr int kDefaultNeed = 30;

// With an unknown frame name the sprite keeps its present picture and the fault is logged, so a
// missing picture does not blank the panel.
void showFrame(engine::Sprite* sprite, const std::string& frameName) {
    if (!sprite) return;
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->findSpriteFrame(frameName)) {
        sprite->setSpriteFrame(frame);
    } else {
        engine::logContentFault(frameName, "MenuLayer: frame %s is missing", frameName.c_str());
    }
}

void giveMainFont(engine::Label* label) {
    if (!label) return;
    // Only the font changes; the size is read back from the label, so the layout's sizes hold.
    label->setTTFConfig(common::CommFunc::getMainFontConfig(common::CommFunc::kMainFont, label->getFontSize()));
}

}  // namespace

MenuLayer* MenuLayerCreator::createUi() {
    return MenuLayer::readLayout(MenuLayer::kClassName, MenuLayerLoader::loader(), MenuLayer::kLayoutFile,
                                 common::TimelineHandOver::Skip);
}

bool MenuLayer::init() {
    if (!engine::Layer::init()) return false;
    engine::log("MenuLayer::init");
    return true;
}

std::span<const common::MemberBinding<MenuLayer>> MenuLayer::layoutMembers() {
    // Each name must match one in the layout. The methods below test these members before use,
    // because any of them can be empty.
    static constexpr common::MemberBinding<MenuLayer> members[] = {
        common::bindMember<&MenuLayer::statusBase>("statusBase"),
        common::bindMember<&MenuLayer::statusCharacterImage>("statusCharacterImage"),
        common::bindMember<&MenuLayer::statusExpBase>("statusExpBase"),
        common::bindMember<&MenuLayer::statusExpBar>("statusExpBar"),
        common::bindMember<&MenuLayer::statusLevelNo>("statusLevelNo"),
        common::bindMember<&MenuLayer::adventBase>("adventBase"),
        common::bindMember<&MenuLayer::adventTensDigit>("adventTensDigit"),
        common::bindMember<&MenuLayer::adventOnesDigit>("adventOnesDigit"),
        common::bindMember<&MenuLayer::scratchBaseBtn>("scratchBaseBtn"),
        common::bindMember<&MenuLayer::adventTimeMinusBtn>("adventTimeMinusBtn"),
        common::bindMember<&MenuLayer::androidSpecialBtn>("androidSpecialBtn"),
        common::bindMember<&MenuLayer::iosSpecialBtn>("iosSpecialBtn"),
        common::bindMember<&MenuLayer::statusExpLabel>("statusExpLabel"),
        common::bindMember<&MenuLayer::scratchTimeLabel>("scratchTimeLabel"),
        common::bindMember<&MenuLayer::statusItems>("statusItems"),
        common::bindMember<&MenuLayer::scratchPoints>("scratchPoints"),
    };
    return members;
}

std::span<const common::HandlerBinding<MenuLayer>> MenuLayer::layoutHandlers() {
    static constexpr common::HandlerBinding<MenuLayer> handlers[] = {
        {"onScratch", &MenuLayer::onScratch},
        {"onAdventTimeMinus", &MenuLayer::onAdventTimeMinus},
        {"onAndroidSpecial", &MenuLayer::onAndroidSpecial},
        {"onIosSpecial", &MenuLayer::onIosSpecial},
    };
    return handlers;
}

const common::LayoutLogLines& MenuLayer::layoutLogLines() {
    static const common::LayoutLogLines lines{.nodeLoaded = "MenuLayer::onNodeLoaded"};
    return lines;
}

void MenuLayer::setVisibleIf(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void MenuLayer::onEnter() {
    engine::Layer::onEnter();
    engine::log("MenuLayer::onEnter");
    NotificationCenter* center = NotificationCenter::getInstance();
    center->addObserver(this, &MenuLayer::adventItemUseEnemyAppear, GameNotification::kItemUseEnemyAppear);
    center->addObserver(this, &MenuLayer::itemUseEvent, GameNotification::kItemUse);

    // Hidden at every entry. The time-minus button comes back only when adventStartCountDown
    // begins a full interval.
    setVisibleIf(adventTimeMinusBtn.get(), false);
    setVisibleIf(androidSpecialBtn.get(), false);
    setVisibleIf(iosSpecialBtn.get(), false);
    // This sprite only marks a place: initStatusExpBar puts the real progress bar at its position.
    setVisibleIf(statusExpBar.get(), false);

    // The bar has to exist before setStatusExp, which skips the percentage when there is none.
    initStatusExpBar();
    setStatusExp();
    setStatusLevel();
    setStatusItems();

    DataManager* data = DataManager::getInstance();
    // Has to run first, since it updates both the lives and the previous play time that the next
    // lines read. With the old time, periods already paid out as lives would count again in the
    // elapsed time.
    scratchRecoveryAmount();
    if (data->getScratchLife() <= StatusClocks::kScratchLivesMax - 1) {
        // The previous play time is the start of the period under way (see scratchRecoveryAmount).
        const int elapsed = common::CommFunc::getNowTime() - data->getScratchPrevPlayTime();
        // Starts with the rest of the period: entering 100 seconds into it leaves kScratchPeriod -
        // 100.
        scratchStartCountDown(StatusClocks::kScratchPeriod - elapsed);
    }
    setScratchLifeVisible(data->getScratchLife());

    giveMainFont(statusExpLabel.get());
    giveMainFont(scratchTimeLabel.get());
}

void MenuLayer::onEnterTransitionDidFinish() { engine::Layer::onEnterTransitionDidFinish(); }

void MenuLayer::onExit() {
    NotificationCenter::getInstance()->removeAllObservers(this);
    engine::Layer::onExit();
}

MainScreen* MenuLayer::mainScreen() const { return MainScreen::above(this); }

bool MenuLayer::refuseDuringTutorial() const {
    MainScreen* screen = mainScreen();
    // Without a main screen the press is not refused.
    return screen && screen->refusePressDuringTutorial();
}

// --- prey countdown ---

void MenuLayer::adventStartCountDown(int seconds) {
    // A call during a running count changes nothing, not even the stored summons time.
    if (adventCountDownRunning) return;
    const int now = common::CommFunc::getNowTime();
    const int interval = common::SimFunc::getEnemySummonsInterval();
    DataManager* data = DataManager::getInstance();
    // Kept so that a later entry restores the same rest.
    data->setEnemyPrevSummonsTime(StatusClocks::previousSummonsTimeFor(now, interval, seconds));
    adventTimeLeft = seconds;
    adventCountDownRunning = true;
    // The first tick measures from this stamp; without it the time before the start would be taken
    // off too.
    data->setSummonCountDownLatestTime();
    engine::log("カウントダウンスタート");
    schedule(&MenuLayer::adventUpdateCountDown, kTickInterval);
    // Offered only for a count that starts at the whole interval, so a restored rest does not
    // bring the button back.
    if (seconds == interval) setVisibleIf(adventTimeMinusBtn.get(), true);
}

void MenuLayer::showAdventDigits() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kMenusSheet, kMenusPicture);
    // onAdventTimeMinus can take the rest below zero before the next tick, and a negative
    // remainder would name no digit frame.
    const int shown = std::max(adventTimeLeft, 0);
    showFrame(adventOnesDigit.get(), boundedFormat(kFrameNameLimit, "Advent/Num/emerge_nb%d.png", shown % 10));
    // 47 gives ones 7 and tens 4. The second modulo keeps the tens to one digit, so 125 shows as
    // 25.
    showFrame(adventTensDigit.get(), boundedFormat(kFrameNameLimit, "Advent/Num/emerge_nb%d.png", (shown / 10) % 10));
}

void MenuLayer::adventUpdateCountDown(float /*dt*/) {
    DataManager* data = DataManager::getInstance();
    // Used as the seconds gone since the latest stamp, not as a rest: with 12 left and 5 returned,
    // 7 remain.
    const int elapsed = data->getSummonTimeLeft();
    adventTimeLeft = std::max(adventTimeLeft - elapsed, 0);
    engine::log("経過時間:%d  残り時間:%d", elapsed, adventTimeLeft);
    showAdventDigits();
    // Stamped anew after each subtraction, or the next tick would take the same seconds off again.
    data->setSummonCountDownLatestTime();
    // At or below kMinusSeconds a press would use up the whole rest, so the button goes.
    if (adventTimeLeft <= kMinusSeconds) setVisibleIf(adventTimeMinusBtn.get(), false);
    if (adventTimeLeft < 1) {
        // The flag is cleared and the tick unscheduled before the notification is posted. An
        // observer may then start the next count at once; with the flag still set
        // adventStartCountDown would return, and a later unschedule would stop the new count.
        adventCountDownRunning = false;
        unschedule(&MenuLayer::adventUpdateCountDown);
        engine::log("召喚開始. unschedule");
        NotificationCenter::getInstance()->postNotification(GameNotification::kEnemySummonStart);
    }
}

// Does not end the count itself: the next tick finds nothing left and takes the usual path to the
// summons notification.
void MenuLayer::adventItemUseEnemyAppear(engine::Ref* /*object*/) { adventTimeLeft = 0; }

void MenuLayer::itemUseEvent(engine::Ref* /*object*/) { setStatusItems(); }

// --- status ---

void MenuLayer::initStatusExpBar() {
    // The sheet has to be loaded before the sprite can be made from a frame name.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kStatusSheet, kStatusPicture);
    engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName("exp_bar.png");
    if (!bar || !statusExpBase) {
        engine::log("MenuLayer::initStatusExpBar: no bar picture or no bar holder; the EXP bar is left out");
        return;
    }
    expProgressBar = engine::ProgressTimer::create(bar);
    expProgressBar->setType(engine::ProgressTimer::Type::BAR);
    expProgressBar->setPercentage(100.0f);
    // The bar changes in width only; the midpoint's x of 0 fixes its left edge, so it fills to the
    // right.
    expProgressBar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    expProgressBar->setMidpoint(engine::Vec2(0.0f, 1.0f));
    if (statusExpBar) expProgressBar->setPosition(statusExpBar->getPosition());
    expProgressBar->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    statusExpBase->addChild(expProgressBar);
}

void MenuLayer::setStatusExp(int exp, int need) {
    // EXP beyond the need is not shown: 45 of 30 reads "EXP 30 / 30 MP", and its 100 percent is
    // lowered to kNearlyFull. 12 of 30 gives 40 percent.
    const int shown = std::min(exp, need);
    if (statusExpLabel) statusExpLabel->setString(boundedFormat(100, "EXP %d / %d MP", shown, need));
    float percentage = kNearlyFull;
    // Keeps a zero need out of the division; the bar then stays at kNearlyFull.
    if (need > 0) {
        percentage = static_cast<float>(shown) / static_cast<float>(need) * 100.0f;
        if (percentage >= 100.0f) percentage = kNearlyFull;
    } else {
        engine::log("MenuLayer::setStatusExp: the form needs %d EXP; the bar is shown full", need);
    }
    if (expProgressBar) expProgressBar->setPercentage(percentage);
}

void MenuLayer::setStatusExp() {
    const engine::ValueMap record = common::SimFunc::getMainCharacterInfo();
    int need = kDefaultNeed;
    if (record.count("infoExists") && record.at("infoExists").asBool()) {
        // A record that says infoExists must also carry this key, because at() does not accept a
        // missing one.
        need = record.at("evolutionNecessaryPoint").asInt();
    }
    setStatusExp(DataManager::getInstance()->getCurrentExp(), need);
}

void MenuLayer::setStatusLevel() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kStatusSheet, kStatusPicture);
    const engine::ValueMap record = common::SimFunc::getMainCharacterInfo();
    // Without a record both the level and the portrait keep their present pictures.
    if (!record.count("infoExists") || !record.at("infoExists").asBool()) return;
    const int level = DataManager::getInstance()->getMainCharacterLevel();
    // The level is padded to two digits: level 7 uses "LevelNum/level07.png".
    showFrame(statusLevelNo.get(), boundedFormat(kFrameNameLimit, "LevelNum/level%02d.png", level));
    const auto portrait = record.find("statusSpriteFramePath");
    if (portrait != record.end()) {
        // The path goes in as an argument, not as the format, so a percent sign in it stays plain
        // text.
        showFrame(statusCharacterImage.get(),
                  boundedFormat(kFrameNameLimit, "%s", portrait->second.asString().c_str()));
    }
}

void MenuLayer::setStatusItems() {
    if (!statusItems) return;
    // The marks are found by their tags 1, 2 and 3 under statusItems; setVisibleIf passes over a
    // child that is not there.
    setVisibleIf(statusItems->getChildByTag(1), common::PointManager::getEnemyAdventTimeMinusEnabledCount() > 0);
    setVisibleIf(statusItems->getChildByTag(2), common::PointManager::isExpItemMaxUpEnabled());
    setVisibleIf(statusItems->getChildByTag(3), common::PointManager::isEnemyAdventMaxUpEnabled());
}

// --- scratch lives ---

int MenuLayer::scratchRecoveryAmount() {
    DataManager* data = DataManager::getInstance();
    const StatusClocks::ScratchEntry entry =
        StatusClocks::scratchOnEntry(common::CommFunc::getNowTime(), data->getScratchPrevPlayTime());
    // Lives earned beyond the maximum are dropped, while the previous play time still moves on
    // with entry.previousPlayTime.
    data->setScratchLife(std::min(data->getScratchLife() + entry.periods, StatusClocks::kScratchLivesMax));
    data->setScratchPrevPlayTime(entry.previousPlayTime);
    engine::log("回復量:%d", entry.periods);
    return entry.periods;
}

void MenuLayer::scratchStartCountDown(int seconds) {
    DataManager* data = DataManager::getInstance();
    // Only a whole period starts now. A shorter rest belongs to a period already under way, whose
    // stored start must stay.
    if (seconds == StatusClocks::kScratchPeriod) data->setScratchPrevPlayTime(common::CommFunc::getNowTime());
    if (scratchCountDownRunning) return;
    data->setScratchCountDownLatestTime();
    if (data->getScratchLife() >= StatusClocks::kScratchLivesMax) return;
    // A negative rest is replaced by a whole period instead of being counted down.
    scratchTimeLeft = seconds < 0 ? StatusClocks::kScratchPeriod : seconds;
    scratchCountDownRunning = true;
    schedule(&MenuLayer::scratchUpdateCountDown, kTickInterval);
}

void MenuLayer::scratchUpdateCountDown(float /*dt*/) {
    DataManager* data = DataManager::getInstance();
    int elapsed = data->getScratchTimeLeft();
    // Strictly greater: with 20 seconds left, 20 elapsed ends the period in the usual way below,
    // while 21 goes through the catch-up.
    if (elapsed > scratchTimeLeft) {
        // Back from time away beyond the rest: every period that ended meanwhile gives its life.
        const StatusClocks::ScratchCatchUp caughtUp =
            StatusClocks::catchUpScratch(data->getScratchLife(), scratchTimeLeft, elapsed);
        data->setScratchLife(caughtUp.lives);
        // The start moves by whole periods, not to the present time, so the part of the current
        // period already waited is kept. The product is formed in long long so that it cannot
        // overflow an int before addClamped limits it.
        data->setScratchPrevPlayTime(StatusClocks::addClamped(
            data->getScratchPrevPlayTime(), static_cast<long long>(caughtUp.periods) * StatusClocks::kScratchPeriod));
        scratchTimeLeft = caughtUp.timeLeft;
        engine::log("スクラッチ%d回復", caughtUp.periods);
        setScratchLifeVisible(caughtUp.lives);
        // caughtUp.timeLeft already allows for the time away; subtracting it again below would
        // shorten the new period.
        elapsed = 0;
    }
    // Reached when the catch-up filled the lives, or when they were raised elsewhere during the
    // count. Nothing is left to wait for, so the tick stops.
    if (data->getScratchLife() >= StatusClocks::kScratchLivesMax) {
        setScratchLifeVisible(StatusClocks::kScratchLivesMax);
        if (scratchTimeLabel) scratchTimeLabel->setString("00 : 00");
        unschedule(&MenuLayer::scratchUpdateCountDown);
        scratchCountDownRunning = false;
        engine::log("スクラッチ全回復. unschedule");
        return;
    }
    scratchTimeLeft = std::max(scratchTimeLeft - elapsed, 0);
    if (scratchTimeLabel) {
        // Minutes and seconds: 125 seconds left reads "02 : 05".
        scratchTimeLabel->setString(boundedFormat(100, "%02d : %02d", scratchTimeLeft / 60, scratchTimeLeft % 60));
    }
    data->setScratchCountDownLatestTime();
    if (scratchTimeLeft > 0) return;

    // The period ended at this tick: one life, and the next period starts now.
    const int lives = std::min(data->getScratchLife() + 1, StatusClocks::kScratchLivesMax);
    data->setScratchLife(lives);
    setScratchLifeVisible(lives);
    // Stopped and the flag cleared before the restart below, since scratchStartCountDown returns
    // early while a count is marked as running.
    unschedule(&MenuLayer::scratchUpdateCountDown);
    scratchCountDownRunning = false;
    engine::log("スクラッチ１回復. unschedule:%d", lives);
    if (lives <= StatusClocks::kScratchLivesMax - 1) scratchStartCountDown(StatusClocks::kScratchPeriod);
}

void MenuLayer::setScratchLifeVisible(int lives) {
    if (!scratchPoints) return;
    // Each mark's tag is the number of lives it needs: with 2 lives, tags 1 and 2 show and tag 3
    // is hidden.
    for (engine::Node* life : scratchPoints->getChildren()) life->setVisible(life->getTag() <= lives);
}

// --- buttons ---

void MenuLayer::onScratch(engine::Ref* /*sender*/, engine::ControlEvent /*event*/) {
    if (refuseDuringTutorial()) return;
    common::Sounds::playSE("Sounds/button00.mp3");
    DataManager* data = DataManager::getInstance();
    const int lives = data->getScratchLife();
    // With no life left the press makes its sound and nothing more.
    if (lives <= 0) return;

    // No dialog, nothing spent: the life, the count and the menu buttons stay as they are.
    if (!mainscreen::dialogs::showScratchDialog()) {
        engine::log("MenuLayer::onScratch: no scratch dialog; no life spent");
        return;
    }
    data->addTotalScratch();
    if (MainScreen* screen = mainScreen()) screen->setMenuButtonsVisible(false);
    data->setScratchCountDownLatestTime();
    // Has to come before the countdown is started below: at full lives scratchStartCountDown
    // returns without scheduling.
    data->setScratchLife(lives - 1);
    setScratchLifeVisible(lives - 1);
    // A count already running goes on untouched, so spending another life does not restart the
    // wait for the next one.
    if (!scratchCountDownRunning) {
        data->setScratchPrevPlayTime(common::CommFunc::getNowTime());
        scratchStartCountDown(StatusClocks::kScratchPeriod);
    }
}

void MenuLayer::onAdventTimeMinus(engine::Ref* /*sender*/, engine::ControlEvent /*event*/) {
    common::Sounds::playSE("Sounds/button01.mp3");
    // Hidden on use, so one count can be shortened only once.
    setVisibleIf(adventTimeMinusBtn.get(), false);
    adventTimeLeft -= kMinusSeconds;
    DataManager* data = DataManager::getInstance();
    // The stored summons time moves back by the same amount as the running rest. A later entry
    // that works from it then finds the shortened wait, not the original one.
    data->setEnemyPrevSummonsTime(StatusClocks::addClamped(data->getEnemyPrevSummonsTime(), -kMinusSeconds));
    if (data->isAppStatusInReview()) return;
    // The dialog is left out only while both hold: no game cleared and the character still at
    // level 1.
    if (data->getTotalGameClear() != 0 || data->getMainCharacterLevel() != 1)
        mainscreen::dialogs::showRecommendDialog();
}

void MenuLayer::onAndroidSpecial(engine::Ref* /*sender*/, engine::ControlEvent /*event*/) {
    // Played before the tutorial check, so even a refused press is heard; onScratch refuses
    // silently.
    common::Sounds::playSE("Sounds/button00.mp3");
    if (refuseDuringTutorial()) return;
    Ads::Metaps::offerWall();
}

void MenuLayer::onIosSpecial(engine::Ref* /*sender*/, engine::ControlEvent /*event*/) {
    common::Sounds::playSE("Sounds/button00.mp3");
    mainscreen::dialogs::showReservationPrivilegeDialog();
}
