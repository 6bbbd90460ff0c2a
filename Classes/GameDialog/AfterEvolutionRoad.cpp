/*
 * Announces that the evolution dialog has closed, then looks for a conversation matching the new
 * form and the stored answer. If one starts, the end of the evolution is announced when the talk
 * closes; in every other case run announces it at once. Listeners therefore get the closing
 * message first and the end message later, whichever path is taken.
 */
#include "GameDialog/AfterEvolutionRoad.h"

#include <string>

#include "BoundedFormat.h"
#include "Common/CommFunc.h"
#include "Common/DataManager.h"
#include "Common/SimFunc.h"
#include "Common/TypewriterLayer.h"
#include "GameNotifications.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"

namespace {

constexpr std::size_t kKeyLimit = 100;

// A missing key counts as false, so an incomplete record skips the talk instead of failing.
bool flagOf(const engine::ValueMap& record, const char* key) {
    const auto it = record.find(key);
    return it != record.end() && it->second.asBool();
}

}  // namespace

void AfterEvolutionRoad::run(engine::Node* mainScreen) {
    engine::NotificationCenter::getInstance()->postNotification(GameNotification::kEvolutionDialogClose);

    const engine::ValueMap record = common::SimFunc::getMainCharacterInfo();
    if (mainScreen && flagOf(record, "infoExists") && !flagOf(record, "evolutionOfTalkBefore")) {
        // A form key "abc" with stored answer 1 gives "evolution_abc_1". The at() call throws on a
        // missing "key", so it is reached only after infoExists has been found true.
        const std::string key = boundedFormat(kKeyLimit, "evolution_%s_%d", record.at("key").asString().c_str(),
                                              common::DataManager::getInstance()->getEvolutionChoiced());
        const engine::ValueMap scripts = engine::FileUtils::getValueMapFromFile(kScriptFile);
        if (common::CommFunc::mapKeyExists(scripts, key)) {
            AfterEvolutionRoad* relay = AfterEvolutionRoad::create();
            auto* talk = Typewriter::TypewriterLayer::create(relay, kScriptFile, key, true);
            if (talk) {
                talk->addChild(relay);
                talk->setCallBackHandlerClose(relay, &AfterEvolutionRoad::__textBoxClose);
                mainScreen->addChild(talk, kConversationZ, kConversationTag);
                // From here __textBoxClose announces the end; falling through would announce it
                // while the talk is still on screen.
                return;
            }
            engine::log("AfterEvolutionRoad: the conversation \"%s\" cannot be played; the evolution ends now",
                        key.c_str());
        }
    }
    postTalkEnd();
}

void AfterEvolutionRoad::__textBoxClose(engine::Node* /*talk*/) { postTalkEnd(); }

void AfterEvolutionRoad::postTalkEnd() {
    engine::NotificationCenter::getInstance()->postNotification(GameNotification::kEvolutionAfterTalkEnd);
}
