/*
 * Fills the speech balloon from a message list and hides it again after a fixed time. Both text
 * lookups read the list stored under the current form and evolution choice, then end in the same
 * timed show, so a newer message replaces the hide timer of an older one. Tutorial posts arrive
 * through the notification center between onEnter and onExit; a post that matches the current step
 * moves the step on, lets the main screen act, and shows the message of the new step. A post that
 * matches no row changes nothing.
 */
#include "GameItems/SubMessage.h"

#include <cmath>
#include <string>

#include "BoundedFormat.h"
#include "Common/CommFunc.h"
#include "Common/DataManager.h"
#include "Common/SimFunc.h"
#include "GameNotifications.h"
#include "MainScreen.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

constexpr std::size_t kListKeyLimit = 50;
constexpr const char* kExpTiming = "EXP_PERCENTAGE";

// Missing keys yield a reference to one shared empty Value, so callers need no separate check.
// Otherwise the result refers into the map and must not outlive it.
const Value& field(const ValueMap& map, const char* key) {
    static const Value kNone;
    const auto found = map.find(key);
    return found == map.end() ? kNone : found->second;
}

// One row of the tutorial: the event and step it answers, and the message of the new step.
struct TutorialRow {
    int event;
    int stepRequired;
    const char* messageKey;
};

// A row matches only when both numbers agree, which is how event 1 can stand for three different
// moves: at steps 3, 4 and 5 it leads to steps 4, 5 and 6.
constexpr TutorialRow kTutorialRows[] = {
    {0, 0, "tutorial_1"}, {2, 1, "tutorial_2"}, {3, 2, "tutorial_3"},
    {1, 3, "tutorial_4"}, {1, 4, "tutorial_5"}, {1, 5, "tutorial_6"},
};

}  // namespace

SubMessage* SubMessageCreator::createUi() {
    return SubMessage::readLayout(SubMessage::kClassName, SubMessageLoader::loader(), SubMessage::kLayoutFile,
                                  common::TimelineHandOver::Skip);
}

std::span<const common::MemberBinding<SubMessage>> SubMessage::layoutMembers() {
    static constexpr common::MemberBinding<SubMessage> members[] = {
        common::bindMember<&SubMessage::subMessageBox>("subMessageBox"),
        common::bindMember<&SubMessage::label>("label"),
    };
    return members;
}

const common::LayoutLogLines& SubMessage::layoutLogLines() {
    static const common::LayoutLogLines lines{.nodeLoaded = "SubMessage::onNodeLoaded"};
    return lines;
}

bool SubMessage::init() {
    if (!engine::Layer::init()) return false;
    engine::log("SubMessage::init");
    return true;
}

void SubMessage::onEnter() {
    engine::Layer::onEnter();
    engine::NotificationCenter::getInstance()->addObserver(this, &SubMessage::showSubMessage,
                                                           GameNotification::kTutorial);
    if (label) {
        label->setTTFConfig(common::CommFunc::getMainFontConfig(common::CommFunc::kMainFont, kFontSize));
        label->setLineHeight(kLineHeight);
        label->setTextColor(engine::Color4B::BLACK);
    }
}

void SubMessage::onEnterTransitionDidFinish() { engine::Layer::onEnterTransitionDidFinish(); }

void SubMessage::onExit() {
    // Undoes the registration made in onEnter, so no post reaches the balloon after it has left
    // the scene, and entering again does not register it twice.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    engine::Layer::onExit();
}

std::string SubMessage::messageListKey() {
    common::DataManager* data = common::DataManager::getInstance();
    const std::string formKey = data->getMainCharacterKey().asString();
    return boundedFormat(kListKeyLimit, "%s_%d", formKey.c_str(), data->getEvolutionChoiced());
}

ValueVector SubMessage::readMessageList(bool* found) {
    const ValueMap lists = engine::FileUtils::getValueMapFromFile(kMessageFile);
    const Value& list = field(lists, messageListKey().c_str());
    *found = list.getType() == Value::Type::VECTOR;
    // Returned by value because the parsed map is local and ends with this call.
    return list.vectorRef();
}

void SubMessage::showFor(float seconds) {
    // Stopping first cancels the pending hide of an earlier message.
    stopAllActions();
    setVisible(true);
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::Hide::create()));
}

void SubMessage::setText() {
    engine::log("SubMessage::setText");
    const ValueMap record = common::SimFunc::getMainCharacterInfo();
    const int exp = common::DataManager::getInstance()->getCurrentExp();
    const int need = field(record, "evolutionNecessaryPoint").asInt();
    if (need <= 0) {
        // A form without a need has no share of the bar to look up.
        engine::log("SubMessage::setText: the form has no evolution need; no message");
        return;
    }
    // The float casts keep the fraction that integer division would drop, and rounding up gives
    // even the first point at least 1 percent. With 41 of 200 the share is 20.5, so percent is 21.
    const int percent = static_cast<int>(std::ceil(static_cast<float>(exp) / static_cast<float>(need) * 100.0f));
    engine::log("現在の経験値:%d 進化まで:%d %d％", exp, need, percent);

    bool found = false;
    const ValueVector list = readMessageList(&found);
    if (!found) return;
    for (const Value& entry : list) {
        const ValueMap& message = entry.mapRef();
        const ValueMap& timing = field(message, "showTiming").mapRef();
        if (field(timing, "timing").asString() != kExpTiming) continue;
        const int param = field(timing, "param").asInt();
        // Both ends count: a param of 20 matches 20, 21 and 22. The first fitting entry wins, so
        // list order decides where ranges overlap.
        if (percent < param || percent > param + kExpPercentageSpan) continue;
        engine::log("%d％で表示:%d", percent, param);
        engine::log("このタイミングでサブ会話発生！");
        if (label) label->setString(field(message, "contents").asString());
        showFor(kExpMessageSeconds);
        return;
    }
}

void SubMessage::setText(const char* messageKey) {
    const std::string key = messageKey ? messageKey : "";
    bool found = false;
    const ValueVector list = readMessageList(&found);
    for (const Value& entry : list) {
        const ValueMap& message = entry.mapRef();
        if (field(message, "messageKey").getType() != Value::Type::STRING) continue;
        if (field(message, "messageKey").asString() != key) continue;
        if (label) label->setString(field(message, "contents").asString());
        break;
    }
    // Runs whether or not an entry matched; without a match the label keeps its earlier text.
    showFor(kKeyedMessageSeconds);
}

MainScreen* SubMessage::mainScreen() const { return MainScreen::above(this); }

void SubMessage::showSubMessage(engine::Ref* object) {
    engine::log("SubMessage::showSubMessage");
    auto* node = dynamic_cast<engine::Node*>(object);
    if (!node) {
        engine::log("SubMessage::showSubMessage: the post carried no event node; ignored");
        return;
    }
    const int event = node->getTag();
    for (const TutorialRow& row : kTutorialRows) {
        if (row.event != event || row.stepRequired != tutorialStep) continue;
        // The step moves before the screen is called, so a tutorial post raised during those calls
        // would be compared with the new step. It also moves when no main screen is found.
        tutorialStep = row.stepRequired + 1;
        MainScreen* screen = mainScreen();
        if (screen) {
            switch (tutorialStep) {
                case 1:
                    screen->enemiesSummonsTutorial();
                    break;
                case 4:
                    screen->tutorialMenuScratchYa();
                    break;
                case 5:
                    screen->tutorialSeconds10Ya();
                    break;
                case kLastTutorialStep:
                    screen->enemiesSummons(common::SimFunc::getEnemySummonsMax());
                    screen->tutorialMenuYa();
                    break;
                default:
                    break;
            }
        }
        setText(row.messageKey);
        // One post takes one step. Without this return, event 1 at step 3 would go on to match the
        // next two rows and run through to step 6 at once.
        return;
    }
}
