// The main screen's EXP collection: the count and the status header, the sub-story
// conversations at 33 % and 66 %, the rewarded-video chance, presented items and shares.
#include <cmath>
#include <string>

#include "BoundedFormat.h"
#include "Common/CommFunc.h"
#include "Common/DataManager.h"
#include "Common/PointManager.h"
#include "Common/SimFunc.h"
#include "Common/Sounds.h"
#include "Common/TypewriterLayer.h"
#include "GameDialog/VideoDialog.h"
#include "GameItems/ExpItem.h"
#include "GameItems/MenuButtonLayer.h"
#include "GameItems/MenuLayer.h"
#include "GameItems/SubMessage.h"
#include "Host/AdManager.h"
#include "Host/GoogleAnalytics.h"
#include "MainGame.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "host/video/AMoAdPlugin.h"

using common::DataManager;

namespace {

constexpr const char* kMenusSheet = "ccbResources/MainGame/Menus.plist";
constexpr const char* kMenusPicture = "ccbResources/MainGame/Menus.png";
constexpr const char* kFlyingFrame = "ExpItem/exp_item00.png";
constexpr float kFlyDuration = 0.7f;
constexpr float kFlyScale = 0.5f;
constexpr int kSubStoryA = 33;
constexpr int kSubStoryB = 66;
// Percentages are rounded up to whole numbers before they are compared, so 65 and 66 adjoin
// without a gap: up to 32 no story is due, 33 to 65 is the first, 66 and above the second.
constexpr int kSubStoryAEnd = 65;
constexpr int kVideoLevel = 3;
constexpr const char* kVideoPlacement = "video_1";
constexpr float kVideoDialogDelay = 0.1f;
constexpr float kPresentFirstDelay = 0.3f;
constexpr float kPresentInterval = 0.17f;
constexpr float kPresentClearDelay = 0.5f;
constexpr int kPresentClearActionTag = 0x50524553;  // the delay that ends a present drop
constexpr float kPresentTopOffset = 100.0f;
constexpr std::size_t kKeyLimit = 256;

// A missing key and a stored false both mean there is no record. Callers must get true here before
// they read other keys with at().
bool hasRecord(const engine::ValueMap& record) {
    const auto exists = record.find("infoExists");
    return exists != record.end() && exists->second.asBool();
}

}  // namespace

// --- collection ---

void MainGame::expItemGot(engine::Ref* object) {
    // A pickup during a level-up or a sub-story is dropped whole: no sound, no EXP and no tutorial
    // event.
    if (busy) return;
    common::Sounds::playSE("Sounds/magical_stone.mp3");
    // A sender that is not a node still earns its EXP; only the flight to the header is left out.
    if (auto* where = dynamic_cast<engine::Node*>(object)) flyCopyToHeader(where->getPosition());

    DataManager* data = DataManager::getInstance();
    const engine::ValueMap record = common::SimFunc::getMainCharacterInfo();
    const int exp = data->getCurrentExp() + kExpPerItem;
    data->setExp(exp);
    data->addTotalExpItem();

    const bool withRecord = hasRecord(record);
    // Without a record this value only fills the header. No level-up or sub-story can start then,
    // however high the EXP climbs.
    int need = kNeedWithoutRecord;
    bool levelUpStarted = false;
    if (withRecord) {
        need = record.at("evolutionNecessaryPoint").asInt();
        if (exp >= need) {
            engine::log("レベルアップーーーーーーーーーーーーーーーーー");
            // Raised before the call, so a pickup that arrives while the level-up runs already
            // returns at the top.
            busy = true;
            startLevelUp();
            levelUpStarted = true;
        }
    }
    // The sum is passed on unclamped: 28 plus 4 against a need of 30 is handed over as 32 of 30.
    if (menuLayer) menuLayer->setStatusExp(exp, need);

    bool talkStarted = false;
    // One pickup leads to at most one of level-up, sub-story and video request, tried in that
    // order. A sub-story that cannot be played reports false, so the video still gets its turn.
    if (!levelUpStarted && withRecord) talkStarted = startSubStoryIfDue(record, exp, need);
    if (!levelUpStarted && !talkStarted) tryVideoChance();

    if (withRecord && subMessage) subMessage->setText();
    // Reached by each pickup that counted, even when a level-up or a conversation has just begun.
    tutorialEvent(3);
}

void MainGame::addCollectableItem(ExpItem* item, int zOrder) {
    addChild(item, zOrder, kExpItemTag);
    // While busy a collection counts nothing, so the item waits hidden and paused (its removal
    // timer too), as new prey do, and comes back with the field.
    if (busy) item->setExpItemVisible(false);
}

void MainGame::flyCopyToHeader(const engine::Vec2& from) {
    // The frame is looked up by name in the cache, so the sheet has to be loaded first. If the
    // frame is still not found, the pickup goes on without a flying copy.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kMenusSheet, kMenusPicture);
    engine::Sprite* copy = engine::Sprite::createWithSpriteFrameName(kFlyingFrame);
    if (!copy) return;
    copy->setPosition(from);
    addChild(copy, kFlyingCopyZ);
    // With no header to aim at, the target is the starting point, and the copy just shrinks where
    // it is.
    const engine::Vec2 to = menuLayer && menuLayer->getStatusBase() ? menuLayer->getStatusBase()->getPosition() : from;
    // Moving and shrinking run side by side for the same time; the removal comes last in the
    // sequence, so the copy cleans itself up on arrival.
    copy->runAction(engine::Sequence::create(engine::Spawn::create(engine::MoveTo::create(kFlyDuration, to),
                                                                   engine::ScaleTo::create(kFlyDuration, kFlyScale)),
                                             engine::RemoveSelf::create(true)));
}

// Expects a record that hasRecord accepted, since its fields are read with at(). On true, busy
// stays set until subTalkEnd clears it.
bool MainGame::startSubStoryIfDue(const engine::ValueMap& record, int exp, int need) {
    if (need <= 0) return false;
    // Rounding up lets a story start slightly early: 52 of 160 is 32.5 %, which becomes 33 and is
    // due. With a need of 30, 8 EXP gives 27 (nothing), 16 gives 54 (first story) and 20 gives 67
    // (second story).
    const int percent = static_cast<int>(std::ceil(static_cast<float>(exp) / static_cast<float>(need) * 100.0f));
    engine::log("%d", percent);
    int mark = 0;
    if (percent >= kSubStoryA && percent <= kSubStoryAEnd) {
        engine::log("SUB_STORY_A_PERCENT");
        mark = kSubStoryA;
    } else if (percent >= kSubStoryB) {
        engine::log("SUB_STORY_B_PERCENT");
        mark = kSubStoryB;
    }
    DataManager* data = DataManager::getInstance();
    // The stored mark keeps a story from starting again at each further pickup in its band. With a
    // need of 30, 16 EXP opens mark 33, 20 opens mark 66, and 24 finds 66 already stored.
    // Characters at level 1 get no sub-story.
    if (mark == 0 || data->openedSubStory() == mark || record.at("level").asInt() <= 1) return false;

    // Stored before the attempt and kept if it fails, so a conversation that cannot be played is
    // not tried again at the next pickup in the band.
    data->setOpenSubStory(mark);
    busy = true;
    // A record key "abc" at mark 33 gives "sub_evolution_abc_33".
    const std::string key = boundedFormat(kKeyLimit, "sub_evolution_%s_%d", record.at("key").asString().c_str(), mark);
    if (!playSubStoryConversation(key, record.at("no").asInt())) {
        // A missing conversation must not block the collection: go on as if none were due.
        busy = false;
        engine::log("MainGame: the sub-story conversation \"%s\" cannot be played; skipped", key.c_str());
        return false;
    }
    // Entered only once the conversation has started, and only if no entry is set yet.
    if (!common::SimFunc::getBatchList(key.c_str())) common::SimFunc::setBatchList(key.c_str(), true);
    return true;
}

bool MainGame::playSubStoryConversation(const std::string& key, int endCode) {
    Typewriter::TypewriterLayer* talk = Typewriter::TypewriterLayer::create(this, kScriptFile, key, endCode);
    if (!talk) return false;
    // This handler is what lowers busy again. Without it, every pickup after the conversation
    // would be ignored.
    talk->setTextAllLoadEndHandler(&MainGame::subTalkEnd);
    talk->setCallBackHandlerOpen(this, &MainGame::__callBackPopupOpen);
    talk->setCallBackHandlerClose(this, &MainGame::__callBackPopupClose);
    addChild(talk, kConversationZ, kConversationTag);
    return true;
}

// Undoes the start of a sub-story: pickups count again, the main music plays, and the field hidden
// by the open callback returns.
void MainGame::subTalkEnd(engine::Node* /*talk*/) {
    busy = false;
    common::Sounds::playBgm(common::Sounds::kMainBgm, true);
    setFieldVisible(true);
}

// --- the rewarded-video chance ---

void MainGame::tryVideoChance() {
    DataManager* data = DataManager::getInstance();
    if (data->isAppStatusInReview()) return;
    if (data->getMainCharacterLevel() < kVideoLevel) return;
    if (subMessage && subMessage->getTutorialStep() != 0) return;
    // A video is offered only on an empty field, with neither prey nor collectable items left.
    if (__getEnemyCount() > 0 || __getExpItemCount() > 0) return;
    if (videoPending) return;
    // The draw comes after all the fixed conditions, so a pickup that fails one of them uses up no
    // chance.
    if (!common::CommFunc::execProbability(Ads::AdManager::getFrequency(kVideoPlacement))) {
        engine::log("動画広告、確率ではじかれたので非表示");
        return;
    }
    engine::log("動画広告、確率あたった！");
    // Set before the request, so that an answer arriving during the call itself clears the flag
    // instead of being overwritten. Until triggerSuccess or triggerFailure comes, no second
    // request is made.
    videoPending = true;
    host::AMoAdPlugin::requestTrigger(engine::Settings::get("RG_VIDEO_TRIGGER_KEY_1"),
                                      engine::Settings::get("RG_VIDEO_TRIGGER_KEY_2"), this);
}

void MainGame::triggerSuccess(const char* url, const char* key, const char* cid) {
    videoPending = false;
    // The plugin's texts live only for this call.
    const std::string urlText = url ? url : "";
    const std::string keyText = key ? key : "";
    const std::string cidText = cid ? cid : "";
    engine::log("triggerUrl:%s triggerKey:%s, cid:%s", urlText.c_str(), keyText.c_str(), cidText.c_str());
    // The dialog opens a moment after this call has returned, so the lambda holds its own copies
    // of the three strings.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kVideoDialogDelay), engine::CallFunc::create([urlText, keyText, cidText] {
            VideoDialog* dialog = VideoDialogCreator::createLayer(urlText.c_str(), keyText.c_str(), cidText.c_str());
            if (dialog) dialog->show();
        })));
}

void MainGame::triggerFailure(const char* /*code*/, const char* message) {
    engine::log("トリガーエラー　%s", message ? message : "");
    // Nothing is retried here; a later pickup may draw again.
    videoPending = false;
}

// The answer arrives in prepareAdSuccess or prepareAdFailure, which only log it; videoPending is
// not involved.
void MainGame::callPrepareAdDelegate(engine::Ref* /*object*/) { host::AMoAdPlugin::prepareAd(this); }

void MainGame::prepareAdSuccess() { engine::log("★★★★★★★★★★★★★★★★ 動画情報の取得に成功しました"); }

void MainGame::prepareAdFailure(const char* message) {
    engine::log("★★★★★★★★★★★★★★★★ 動画情報の取得に失敗 -> %s", message ? message : "");
}

// --- presents ---

void MainGame::expItemPresentEvent(engine::Ref* object) {
    auto* node = dynamic_cast<engine::Node*>(object);
    // The sender's tag carries the number of items; a sender that is not a node stands for one.
    const int count = node ? node->getTag() : 1;
    if (count <= 0) {
        engine::log("MainGame::expItemPresentEvent: a present of %d items drops nothing", count);
        return;
    }
    // Presents that meet add up: every item falls, and the flag lasts until the last one has.
    presentPending += count;
    presentRunning = true;
    // A drop that has just ended may still have its clearing delay running. Left alone, it would
    // lower presentRunning in the middle of the new drop.
    stopActionByTag(kPresentClearActionTag);
    // A timer that is already running simply works through the larger count. A fresh present of 3
    // drops at about 0.3, 0.47 and 0.64 seconds, and the flag falls at about 1.14.
    if (!isScheduled(&MainGame::updateExpItemPresent)) {
        schedule(&MainGame::updateExpItemPresent, kPresentInterval, engine::Node::REPEAT_FOREVER, kPresentFirstDelay);
    }
}

void MainGame::updateExpItemPresent(float /*dt*/) {
    if (presentPending > 0) {
        const engine::Size window = engine::Director::getInstance()->getWinSize();
        if (ExpItem* item = ExpItem::createItem(true)) {
            item->setPosition(window.width / 2, window.height - kPresentTopOffset);
            addCollectableItem(item, kPresentedExpItemZ);
        }
        // Counted down even when no item could be created, so the timer is sure to reach its end.
        --presentPending;
    }
    // The tick that drops the last item goes on to stop the timer and start the clearing delay.
    if (presentPending > 0) return;
    unschedule(&MainGame::updateExpItemPresent);
    engine::Action* clear = engine::Sequence::create(engine::DelayTime::create(kPresentClearDelay),
                                                     engine::CallFunc::create([this] { presentRunning = false; }));
    // The tag lets expItemPresentEvent find and cancel this delay when another present arrives.
    clear->setTag(kPresentClearActionTag);
    runAction(clear);
}

// --- shares ---

void MainGame::snsShareLevelUpCallback(engine::Ref* /*object*/) {
    engine::log("MainGame::snsShareLevelUpCallback");
    const std::string key = DataManager::getInstance()->getMainCharacterKey().asString();
    const engine::ValueMap record = common::SimFunc::getMainCharacterPicBookInfo(key.c_str());
    const auto present = record.find("level_up_present_count");
    // Without a positive present count in the picture-book record, the share brings no points, no
    // tracking event and no dialog.
    if (present == record.end() || present->second.asInt() <= 0) return;
    const int points = present->second.asInt();
    engine::log("シェアしました！:%d個付与", points);
    common::PointManager::setAddPoint(points);
    Ext::GoogleAnalytics::trackEvent("SnsShare", "LevelUpShare",
                                     boundedFormat(kKeyLimit, "charaKey__%s", key.c_str()).c_str(), 0);
    showGeneralDialog("quest_item_present");
}

// Unlike the level-up share, this one is only counted and tracked; it gives no points and shows no
// dialog.
void MainGame::snsSharePicBookCallback(engine::Ref* /*object*/) {
    engine::log("MainGame::snsSharePicBookCallback図鑑シェア++");
    DataManager::getInstance()->addTotalPicBookSnsShared();
    Ext::GoogleAnalytics::trackEvent("SnsShare", "PicBookShare", "total", 0);
}
