#pragma once
// The advertising-configuration client: one request per launch to the configuration service;
// the configuration it answers stays in memory for the rest of the run. Lookups answer -99
// while the configuration has no value. Everything runs on the frame loop.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/base/Value.h"

class Tallix {
public:
    static constexpr int kNoValue = -99;

    static Tallix* getInstance();

    // Sends the request with the host's version text and installation id; the callback gets
    // the service's status, 600 for a reply that is not JSON or has no status, 601 when the
    // request failed. It runs once, after the configuration was stored; a null callback is fine.
    static void loadTallix(void (*callback)(int));
    // The same with the given texts.
    static void requestConfiguration(const std::string& versionNo, const std::string& uniqueId, void (*callback)(int));

    static int getAdNetwork(const std::string& type, int index);
    static int getFrequency(const std::string& type, int index);
    static int getAdTypeCount(const std::string& type);
    // The stored "release_status", or -99.
    static int getReleaseStatus();

    // Host queries; "" when the host does not answer.
    static std::string getVersionNo();
    static std::string getUniqueId();

    static void setJsonData(const nlohmann::json& reply);
    static void setValue(const std::string& type, const nlohmann::json& reply);

    static const engine::ValueMap& getAdSetting() { return adSetting; }
    static bool isLoaded() { return isLoad; }
    static void markLoaded() { isLoad = true; }
    // Forgets the configuration (tests).
    static void reset();

private:
    static Tallix* mTallix;
    static engine::ValueMap adSetting;
    static bool isLoad;
};
