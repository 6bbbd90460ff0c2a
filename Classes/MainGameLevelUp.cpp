// The main screen's level-up road: the before-evolution conversation, the form's evolution
// method (a named next form, a question, or a question over a picture with a talk about the
// answer), the level-up itself with its white flash and the evolution result, the game clear
// of a final form with its ending or closing talk, and the restart from the first form.
#include <string>

#include "BoundedFormat.h"
#include "Common/CommFunc.h"
#include "Common/DataManager.h"
#include "Common/SimFunc.h"
#include "Common/Sounds.h"
#include "Common/TypewriterLayer.h"
#include "Ending.h"
#include "GameDialog/EvolutionChoiceDialog.h"
#include "GameDialog/EvolutionDialog.h"
#include "GameDialog/RestartDialog.h"
#include "GameItems/MenuButtonLayer.h"
#include "GameItems/MenuLayer.h"
#include "GameItems/SubMessage.h"
#include "GameNotifications.h"
#include "Host/AdManager.h"
#include "Host/GoogleAnalytics.h"
#include "MainCharacter.h"
#include "MainGame.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"

using common::DataManager;
using engine::NotificationCenter;

namespace {

constexpr std::size_t kKeyLimit = 100;
// Compared with the tag of the conversation that has just ended; only this value leads on to the
// second part.
constexpr int kTalkFollowedBySecondPart = 3;
constexpr const char* kSecondPartOfTalk = "before_evolution_3_2";
constexpr float kWhiteInSeconds = 3.0f;
constexpr float kWhiteOutSeconds = 1.5f;
constexpr float kInterstitialDelay = 0.6f;
constexpr int kAdRateWithoutObject = 100;
constexpr int kAdRateForNegativeTag = 10;
constexpr const char* kFirstFormKey = "1";
constexpr int kFirstFormLevel = 1;

bool has(const engine::ValueMap& record, const char* key) { return record.find(key) != record.end(); }

// A missing key reads as false, so callers can test a flag without asking first whether the record
// has it.
bool flagOf(const engine::ValueMap& record, const char* key) {
    const auto it = record.find(key);
    return it != record.end() && it->second.asBool();
}

// A missing key gives an empty string, so a caller that must tell "absent" from "empty" has to ask
// has() as well.
std::string textOf(const engine::ValueMap& record, const char* key) {
    const auto it = record.find(key);
    return it == record.end() ? std::string() : it->second.asString();
}

NotificationCenter* center() { return NotificationCenter::getInstance(); }

}  // namespace

// The number is the place in the list plus one, so "gameclear_7c" at index 2 gives 3. A key that
// is not listed, the empty one included, falls back to ending 1.
int MainGame::endingNumberOf(const std::string& endingKey) {
    static constexpr const char* kEndings[] = {"gameclear_7a", "gameclear_7b", "gameclear_7c", "gameclear_7d"};
    for (int i = 0; i < 4; ++i) {
        if (endingKey == kEndings[i]) return i + 1;
    }
    return 1;
}

// --- the before-evolution conversation ---

void MainGame::startLevelUp() {
    engine::log("MainGame::startLevelUp");
    const engine::ValueMap record = common::SimFunc::getMainCharacterInfo();
    bool talkStarted = false;
    // Both flags must be set for a conversation. If either is missing, the script has no such key
    // or the layer cannot be made, talkStarted stays false and the last line goes straight to the
    // evolution method.
    if (flagOf(record, "infoExists") && flagOf(record, "evolutionOfTalkBefore")) {
        __setAllExpItemVisible(false);
        // A form whose key is "5" looks for the script entry "before_evolution_5".
        const std::string key = boundedFormat(kKeyLimit, "before_evolution_%s", textOf(record, "key").c_str());
        const engine::ValueMap scripts = engine::FileUtils::getValueMapFromFile(kScriptFile);
        if (common::CommFunc::mapKeyExists(scripts, key)) {
            // The entry is marked only the first time its conversation comes up, so the two menu
            // notifications are not posted again when the same form reaches this point in a later
            // raising.
            if (!common::SimFunc::getBatchList(key.c_str())) {
                common::SimFunc::setBatchList(key.c_str(), true);
                center()->postNotification(GameNotification::kMenuBatch0On);
                center()->postNotification(GameNotification::kMenuBatch9On);
            }
            // Unlike the helpers above, at() has no fallback: a form with a conversation must also
            // have "no" in its record.
            auto* talk = Typewriter::TypewriterLayer::create(this, kScriptFile, key, record.at("no").asInt());
            if (talk) {
                // The evolution goes on from this handler, not from the close handler set next to
                // it. It has to be in place before the layer is added and starts to run.
                talk->setTextAllLoadEndHandler(&MainGame::__textBoxLevelUp);
                talk->setCallBackHandlerClose(this, &MainGame::__callBackPopupClose);
                addChild(talk, kConversationZ, kConversationTag);
                talkStarted = true;
            }
        }
    }
    // Without a conversation no handler will ever fire, so the next step is called directly. With
    // one, this call must not happen, or the form would evolve while the text is still on the
    // screen.
    if (!talkStarted) levelUpTalkEnd(nullptr);
}

void MainGame::__textBoxLevelUp(engine::Node* talk) {
    // A null talk counts as code 0 and so ends the conversation without a second part.
    const int code = talk ? talk->getTag() : 0;
    engine::log("会話のキーきーきーきーきー:%d", code);
    DataManager::getInstance()->setOpenSubStory(0);
    if (code == kTalkFollowedBySecondPart) {
        if (auto* second = Typewriter::TypewriterLayer::create(this, kScriptFile, kSecondPartOfTalk, true)) {
            // The second part reports to this same method. When it ends with a tag other than 3,
            // the branch is skipped and the notification below goes out; the early return keeps it
            // from going out before that.
            second->setTextAllLoadEndHandler(&MainGame::__textBoxLevelUp);
            second->setCallBackHandlerClose(this, &MainGame::__callBackPopupClose);
            addChild(second, kConversationZ, kConversationTag);
            return;
        }
        engine::log("MainGame: \"%s\" cannot be played; the evolution goes on", kSecondPartOfTalk);
    }
    center()->postNotification(GameNotification::kEvolutionBeforeTalkEnd);
}

// --- the evolution method ---

void MainGame::levelUpTalkEnd(engine::Ref* /*object*/) {
    // The record is read again here, because a conversation may have run since startLevelUp and
    // this method gets no data from its argument.
    const engine::ValueMap record = common::SimFunc::getMainCharacterInfo();
    if (!flagOf(record, "infoExists") || !has(record, "evolutionDeterminationMethod")) return;
    const std::string method = textOf(record, "evolutionDeterminationMethod");
    if (method == "POINT") {
        // The candidates are asked for first, so "gameClear" counts only for a form that has no
        // "evolutionCandidate" entry at all.
        if (has(record, "evolutionCandidate")) {
            engine::log("ポイントで進化");
            busy = true;
            engine::log("進化候補 ポイントなので1種類");
            // Each candidate with a "characterKey" overwrites the one before, so of two entries
            // "4" and "5" the second would stay. The key has to be stored before levelUp(), which
            // reads it back from DataManager.
            for (const engine::Value& candidate : record.at("evolutionCandidate").asValueVector()) {
                const engine::ValueMap& entry = candidate.mapRef();
                if (has(entry, "characterKey"))
                    DataManager::getInstance()->setMainCharacterKey(entry.at("characterKey"));
            }
            levelUp();
        } else if (has(record, "gameClear")) {
            gameClear(record);
        }
    } else if (method == "CHOICES") {
        showEvolutionChoice(EvolutionChoiceDialog::kQuestionMode, "");
    } else if (method == "CHOICE_TALK") {
        const std::string picture = textOf(record, "evolutionImagePath");
        engine::log("evolutionImagePath[%s]", picture.c_str());
        showEvolutionChoice(EvolutionChoiceDialog::kTalkMode, picture);
    }
}

void MainGame::showEvolutionChoice(int mode, const std::string& picture) {
    // From here the screen counts as busy until finishLevelUpAnimation() ends the level-up, or
    // until levelUpEvolutionChoiced() finds no form for the answer. Prey that addPreyAtSideEdge()
    // makes in the meantime is added hidden.
    busy = true;
    __setAllExpItemVisible(false);
    engine::log("進化分岐の選択ダイアログを表示");
    engine::log("このダイアログで、キャラキーまで決定して、閉じたらlevelUp処理");
    const int level = DataManager::getInstance()->getMainCharacterLevel();
    EvolutionChoiceDialog* dialog = mode == EvolutionChoiceDialog::kTalkMode
                                        ? EvolutionChoiceDialogCreator::createLayer(level, mode)
                                        : EvolutionChoiceDialogCreator::createLayer(level);
    if (!dialog) {
        engine::log("MainGame: no evolution question can be shown; the evolution waits");
        return;
    }
    // Handler and background are set before show(), so the dialog is complete when it appears.
    dialog->setLvupStringHandler(this, &MainGame::__getLvupString);
    if (mode == EvolutionChoiceDialog::kTalkMode) dialog->setBackground(picture);
    dialog->show();
    // The buttons are hidden only once a dialog exists; the early return above leaves them as they
    // were.
    if (menuButtonLayer) menuButtonLayer->setVisible(false);
}

// Plays the conversation about the chosen answer; `key` names its script entry. Whether it plays
// or not, the road leads to levelUpEvolutionChoiced(): through choiceTalkClosed() when the talk
// closes, or directly when it cannot be made.
void MainGame::__getLvupString(std::string& key) {
    auto* talk = Typewriter::TypewriterLayer::create(this, kScriptFile, key, true);
    if (!talk) {
        // Without the talk about the answer the answer still decides the form.
        engine::log("MainGame: the conversation \"%s\" cannot be played; the evolution goes on", key.c_str());
        levelUpEvolutionChoiced(nullptr);
        return;
    }
    talk->setCallBackHandlerClose(this, &MainGame::choiceTalkClosed);
    talk->setCallBackHandlerOpen(this, &MainGame::__callBackPopupOpen);
    addChild(talk, kConversationZ, kConversationTag);
}

// The close handler hands over a Node, while levelUpEvolutionChoiced() takes a Ref like the other
// event methods; this only joins the two signatures.
void MainGame::choiceTalkClosed(engine::Node* talk) { levelUpEvolutionChoiced(talk); }

void MainGame::levelUpEvolutionChoiced(engine::Ref* /*object*/) {
    engine::log("MainGame::levelUpEvolutionChoiced");
    DataManager* data = DataManager::getInstance();
    // The answer comes from DataManager and not from the argument, which is why callers may pass
    // null. It must be stored there before this method runs.
    const int choice = data->getEvolutionChoiced();
    const engine::ValueMap record = common::SimFunc::getMainCharacterInfo();
    if (!has(record, "evolutionCandidate")) return;
    engine::log("進化候補 ポイントなので1種類");
    bool matched = false;
    for (const engine::Value& candidate : record.at("evolutionCandidate").asValueVector()) {
        const engine::ValueMap& entry = candidate.mapRef();
        // With answer 2 and candidates of condition 1 (key "4") and condition 2 (key "5"), the
        // form becomes "5". An entry without a "characterKey" never matches, and if two entries
        // share a condition the later one wins, as the loop does not stop at the first.
        if (has(entry, "condition") && entry.at("condition").asInt() == choice && has(entry, "characterKey")) {
            data->setMainCharacterKey(entry.at("characterKey"));
            matched = true;
        }
    }
    if (!matched) {
        // A level without its form would end the raising for good: the form stays, and the
        // next full bar asks again.
        engine::log("MainGame: form %s has no next form for the answer %d; the evolution waits",
                    textOf(record, "key").c_str(), choice);
        // No level-up follows on this path, so finishLevelUpAnimation() will not release the
        // screen; it has to be done here.
        busy = false;
        setFieldVisible(true);
        return;
    }
    levelUp();
}

// --- the level-up ---

void MainGame::levelUp() {
    common::Sounds::playBgm();
    DataManager* data = DataManager::getInstance();
    // The key of the next form must already be in DataManager when this method starts. Level and
    // key change now, while the character on the screen keeps its old look until levelUpChange()
    // in finishLevelUpAnimation().
    data->setMainCharacterLevel(data->getMainCharacterLevel() + 1);
    const std::string key = data->getMainCharacterKey().asString();
    engine::log("図鑑開放[%s]", key.c_str());
    data->setHaveMainCharacter(key.c_str(), true);

    setFieldVisible(false);
    if (subMessage) subMessage->setVisible(false);
    // The white fades in over 3 seconds while the character's animation runs; neither waits for
    // the other.
    if (whiteLayer) whiteLayer->runAction(engine::FadeTo::create(kWhiteInSeconds, 255));

    // Without a character there is no animation to wait for, but the rest must still happen: the
    // bar has to be emptied and busy cleared.
    if (!mainCharacter) {
        finishLevelUpAnimation();
        return;
    }
    // The sequence calls the finish only after the whole animation has run, so the form is not
    // swapped in the middle of it.
    mainCharacter->runAction(engine::Sequence::create(mainCharacter->levelUpAnimation(),
                                                      engine::CallFunc::create([this] { finishLevelUpAnimation(); })));
}

void MainGame::finishLevelUpAnimation() {
    engine::log("進化キャラダイアログを表示");
    DataManager* data = DataManager::getInstance();
    const std::string key = data->getMainCharacterKey().asString();
    // A dialog that cannot be made is skipped, and the level-up is still completed below.
    if (EvolutionDialog* dialog = EvolutionDialogCreator::createLayer(key.c_str())) dialog->show();
    if (mainCharacter) {
        // White is the neutral tint, so the new form shows in its own colours whatever tint the
        // character had before.
        mainCharacter->setColor(engine::Color3B(255, 255, 255));
        mainCharacter->levelUpChange();
        mainCharacter->runWalkAnimation();
    }
    // The fade back starts after the form has been swapped, so the white clears, in 1.5 seconds,
    // over the new form.
    if (whiteLayer) whiteLayer->runAction(engine::FadeTo::create(kWhiteOutSeconds, 0));
    if (menuLayer) menuLayer->setStatusLevel();
    // The bar is emptied before setStatusExp() is called, so the header is refreshed with the new
    // value and not with the full bar that caused the level-up.
    data->setExp(0);
    if (menuLayer) menuLayer->setStatusExp();
    if (subMessage) subMessage->setTutorialStep(0);
    busy = false;
}

void MainGame::levelUpAfterTalkEnd(engine::Ref* /*object*/) {
    runAction(engine::Sequence::create(engine::DelayTime::create(kInterstitialDelay),
                                       engine::CallFunc::create([] { Ads::AdManager::showAllScreenImage(); })));
}

// --- game clear ---

void MainGame::gameClear(const engine::ValueMap& record) {
    engine::log("ゲームクリア！");
    DataManager* data = DataManager::getInstance();
    if (data->isNowGameCleared()) {
        // The clear runs once; a full bar after it offers the restart again, so that the
        // player, whose collection now counts nothing, is not left without a way on.
        gameClearedCallBack(nullptr);
        return;
    }
    __setAllExpItemVisible(false);
    // Set before any ending or talk starts, so a second call takes the branch above and the clear
    // is not counted twice. restartLevelReset() takes the flag back for the next raising.
    data->setNowGameCleared(true);
    data->addTotalGameClear();
    const std::string ending = textOf(record, "endingKey");
    Ext::GoogleAnalytics::trackEvent("GameClear", "Total", ending.c_str(), 0);
    // The event above is tracked even with an empty label, but an ending is opened only if the
    // record names one.
    if (has(record, "endingKey")) data->setOpenEnding(ending.c_str(), true);

    const std::string mode = textOf(record, "gameClear");
    // "SCENE" goes to the ending at once and "TEXT_BOX" plays a talk first. With another value the
    // clear is only recorded.
    if (mode == "SCENE") {
        playEnding(record);
    } else if (mode == "TEXT_BOX") {
        engine::log("テキストボックスを表示する");
        const std::string key = boundedFormat(kKeyLimit, "gameclear_%s", textOf(record, "key").c_str());
        auto* talk = Typewriter::TypewriterLayer::create(this, kScriptFile, key, true);
        if (!talk) {
            engine::log("MainGame: the closing conversation \"%s\" cannot be played; the clear goes on", key.c_str());
            // The talk's close handler is called by hand, with null, which it accepts because it
            // does not use its argument. The clear thus takes the same way on as after a played
            // talk.
            __textBoxEvolutionBefore(nullptr);
            return;
        }
        talk->setCallBackHandlerClose(this, &MainGame::__textBoxEvolutionBefore);
        talk->setCallBackHandlerOpen(this, &MainGame::__callBackPopupOpen);
        addChild(talk, kConversationZ, kConversationTag);
    }
}

void MainGame::__textBoxEvolutionBefore(engine::Node* /*talk*/) {
    engine::log("__textBoxEvolutionBefore");
    const engine::ValueMap record = common::SimFunc::getMainCharacterInfo();
    // Only the presence of the key counts, not its value: an entry holding false would also lead
    // to the ending.
    if (has(record, "gameClearTalkAfterAnime")) {
        playEnding(record);
    } else {
        center()->postNotification(GameNotification::kGameCleared);
    }
}

void MainGame::playEnding(const engine::ValueMap& record) {
    // At once and without a transition; the ending comes back to a new main screen that opens
    // the restart dialog.
    engine::Director::getInstance()->replaceScene(
        Ending::createScene(endingNumberOf(textOf(record, "endingKey")), true));
}

void MainGame::gameClearedCallBack(engine::Ref* /*object*/) {
    RestartDialog* dialog = RestartDialogCreator::createLayer(RestartDialog::kAfterGameClear);
    if (dialog) dialog->show();
    // A dialog can be made and still not reach the stage, so isRunning() is asked after show(). In
    // both cases no leave handler would ever bring the field back.
    if (!dialog || !dialog->isRunning()) {
        engine::log("MainGame: no restart dialog can be shown; the field comes back");
        resumeFieldAfterClear();
        return;
    }
    // However the dialog goes (a cancel included), the cleared game gets a field that answers.
    engine::WeakRef<MainGame> screen(this);
    // The handler holds the screen weakly, because it may be called after the screen is gone;
    // get() then gives null and nothing is done.
    dialog->setLeaveStageHandler([screen] {
        if (MainGame* self = screen.get()) self->resumeFieldAfterClear();
    });
}

void MainGame::resumeFieldAfterClear() {
    busy = false;
    setFieldVisible(true);
}

// --- restart ---

void MainGame::restartLevelReset(engine::Ref* /*object*/) {
    busy = false;
    DataManager* data = DataManager::getInstance();
    // Key and level are stored before setCharacter() and setStatusLevel() are called, since
    // neither is handed the new values. The total of game clears is left alone, so after a clear
    // tutorialEvent() stays silent although the level is 1 again.
    data->setMainCharacterKey(engine::Value(kFirstFormKey));
    data->setMainCharacterLevel(kFirstFormLevel);
    if (mainCharacter) mainCharacter->setCharacter();
    if (menuLayer) menuLayer->setStatusLevel();
    data->setExp(0);
    if (menuLayer) menuLayer->setStatusExp();
    // Lets the next final form run gameClear() in full again instead of only offering the restart.
    data->setNowGameCleared(false);
    data->setEvolutionChoiced(0);
    if (subMessage) subMessage->setTutorialStep(0);
    // A closing talk hid the field; the new raising needs it back.
    setFieldVisible(true);
}

// --- members that nothing calls ---

void MainGame::showAllScreenAd(engine::Ref* object) {
    auto* node = dynamic_cast<engine::Node*>(object);
    // A node with tag 30 gives a rate of 30, a negative tag gives 10, and an object that is no
    // node, or null, gives 100. The lambda copies the rate, so the node need not outlive the
    // delay.
    int rate = node ? node->getTag() : kAdRateWithoutObject;
    if (rate < 0) rate = kAdRateForNegativeTag;
    runAction(engine::Sequence::create(engine::DelayTime::create(kInterstitialDelay), engine::CallFunc::create([rate] {
                                           Ads::AdManager::showAllScreenImageProbability(rate);
                                       })));
}

void MainGame::startSubTalk() {}

void MainGame::subAfterTalkEnd(engine::Ref* /*object*/) {}

void MainGame::scheduleEnemyTouching(float /*dt*/) { enemyTouching = false; }
