/*
 * Puts a stored player a chosen amount of EXP short of the next level, drives the level-up by
 * posting the item notification, and counts the interstitials that follow. Changes to content or
 * stored data belong before enterAt, which reads the form's record and enters the main screen
 * last. The conversation helpers work on that screen, so they come after it.
 */
#include "game/levelup/LevelUpFixture.h"

#include <nlohmann/json.hpp>

#include "Common/DataManager.h"
#include "Common/LayoutTypewriter.h"
#include "Common/SimFunc.h"
#include "Common/TypewriterLayer.h"
#include "Tallix/Tallix.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "host/calls/HostCallLog.h"

namespace leveluptest {

void LevelUpFixture::SetUp() {
    MainGameFixture::SetUp();
    // Interstitials go through nend, so each one shown is one recorded host call.
    nlohmann::json placements = nlohmann::json::array();
    for (int i = 0; i <= 8; ++i) placements.push_back({{"ad_network_id", "5"}, {"frequency", "100"}});
    Tallix::setJsonData({{"3", placements}});
}

// The player is stored first because the EXP need is read from the record of the stored form, with
// 30 used when the record names none. A need of 100 with 10 missing starts the bar at 90. A failed
// assertion here leaves only this helper, not the calling test.
void LevelUpFixture::enterAt(int level, const char* key, int missing, int totalClears) {
    storeReturningPlayer(level, key, 5);
    common::DataManager* data = common::DataManager::getInstance();
    for (int i = 0; i < totalClears; ++i) data->addTotalGameClear();
    const engine::ValueMap record = common::SimFunc::getMainCharacterInfo();
    const int need = record.count("evolutionNecessaryPoint") ? record.at("evolutionNecessaryPoint").asInt() : 30;
    data->setExp(need - missing);
    enterMainGame();
    ASSERT_NE(screen, nullptr);
}

void LevelUpFixture::collect() {
    engine::Node* where = engine::Node::create();
    where->setPosition(300, 300);
    engine::NotificationCenter::getInstance()->postNotification("sim_exp_item_get", where);
}

void LevelUpFixture::skipConversation() {
    auto* talk = dynamic_cast<Typewriter::TypewriterLayer*>(conversation());
    ASSERT_NE(talk, nullptr);
    advance(2.5);  // the box exists after the opening
    ASSERT_NE(talk->getBox(), nullptr);
    tapOn(talk->getBox()->getMenuButton(), 8);
    advance(2.0);  // the closing curtain
}

int LevelUpFixture::interstitialsShown() {
    int shown = 0;
    for (const auto& call : host::HostCallLog::callsOf("nend")) shown += call.method == "showInterstitial";
    return shown;
}

void LevelUpFixture::useCandidates(const char* formKey, const engine::ValueVector& candidates) {
    const char* const file = "gameInfo/AllCharacters.plist";
    contentCopy_.copySample();
    engine::ValueMap characters = contentCopy_.readMap(file);
    // The list, the entry and its info are local copies, so each changed level is written back
    // into its parent; otherwise the new candidates would never reach the file.
    engine::ValueVector forms = characters["MainCharacters"].asValueVector();
    for (engine::Value& form : forms) {
        engine::ValueMap entry = form.asValueMap();
        if (entry["key"].asString() != formKey) continue;
        engine::ValueMap info = entry["MainGameInfos"].asValueMap();
        info["evolutionCandidate"] = engine::Value(candidates);
        entry["MainGameInfos"] = engine::Value(info);
        form = engine::Value(entry);
    }
    characters["MainCharacters"] = engine::Value(forms);
    contentCopy_.write(file, engine::Value(characters));
}

}  // namespace leveluptest
