/*
 * Fetches the advertising configuration and answers lookups from it. loadTallix() asks the host
 * for two texts and sends the request; the reply handler passes a usable reply to setJsonData(),
 * which fills adSetting through setValue(). The state is static and shared by all callers, so
 * lookups work without getInstance() and find values only once a reply has been stored.
 */
#include "Tallix/Tallix.h"

#include <nlohmann/json.hpp>

#include "Host/HostClasses.h"
#include "Tallix/TallixJson.h"
#include "Tallix/TallixReplyHandler.h"
#include "Tallix/TallixRequest.h"
#include "engine/base/Log.h"
#include "engine/jni/JniCall.h"

Tallix* Tallix::mTallix = nullptr;
// Each ad type maps to a map of entries keyed by index text, while "release_status" sits beside
// them as a plain number.
engine::ValueMap Tallix::adSetting;
bool Tallix::isLoad = false;

namespace {
constexpr const char* kAdTypes[] = {"1", "2", "3", "4", "5"};

// Both queries go to the configuration library's host class.
std::string queryHost(const char* method) {
    return engine::jni::callStaticString(Host::tallixHostClass(), method, "()Ljava/lang/String;");
}

// The entry's field under the type and index, or -99.
int lookup(const std::string& type, int index, const char* fieldName) {
    // Descends type, index, field: type "2", index 0 and "frequency" read
    // adSetting["2"]["0"]["frequency"]. A miss at any of the three steps ends in kNoValue.
    auto typeIt = Tallix::getAdSetting().find(type);
    if (typeIt == Tallix::getAdSetting().end()) return Tallix::kNoValue;
    const engine::ValueMap& entries = typeIt->second.mapRef();
    auto entryIt = entries.find(std::to_string(index));
    if (entryIt == entries.end()) return Tallix::kNoValue;
    const engine::ValueMap& entry = entryIt->second.mapRef();
    auto valueIt = entry.find(fieldName);
    return valueIt == entry.end() ? Tallix::kNoValue : valueIt->second.asInt();
}
}  // namespace

Tallix* Tallix::getInstance() {
    if (!mTallix) mTallix = new Tallix();
    return mTallix;
}

void Tallix::loadTallix(void (*callback)(int)) {
    std::string version = getVersionNo();
    engine::log("Tallix:VersionNo:%s", version.c_str());
    std::string uniqueId = getUniqueId();
    requestConfiguration(version, uniqueId, callback);
}

void Tallix::requestConfiguration(const std::string& versionNo, const std::string& uniqueId, void (*callback)(int)) {
    TallixRequest::send(versionNo, uniqueId, [callback](const engine::network::HttpResponse& response) {
        TallixReplyHandler::handle(response, callback);
    });
}

int Tallix::getAdNetwork(const std::string& type, int index) { return lookup(type, index, "ad_network_id"); }
int Tallix::getFrequency(const std::string& type, int index) { return lookup(type, index, "frequency"); }

int Tallix::getAdTypeCount(const std::string& type) {
    auto it = adSetting.find(type);
    // An unknown type counts 0, the same as a stored empty list, and not kNoValue.
    return it == adSetting.end() ? 0 : static_cast<int>(it->second.mapRef().size());
}

int Tallix::getReleaseStatus() {
    auto it = adSetting.find("release_status");
    return it == adSetting.end() ? kNoValue : it->second.asInt();
}

std::string Tallix::getVersionNo() { return queryHost("getVersionNo"); }
std::string Tallix::getUniqueId() { return queryHost("getUniqueId"); }

void Tallix::setJsonData(const nlohmann::json& reply) {
    // A type the reply lacks, or gives as null, keeps what was stored before.
    for (const char* type : kAdTypes)
        if (!TallixJson::field(reply, type).is_null()) setValue(type, reply);
    const nlohmann::json& release = TallixJson::field(reply, "release_status");
    if (!release.is_null()) adSetting["release_status"] = engine::Value(TallixJson::decimalOfText(release));
}

void Tallix::setValue(const std::string& type, const nlohmann::json& reply) {
    const nlohmann::json& entries = TallixJson::field(reply, type);
    engine::ValueMap stored;
    // element() gives null past the end, which stops the loop; a null entry stops it too, so [a,
    // null, b] stores only "0". Keys therefore run from "0" without gaps, and getAdTypeCount() is
    // one more than the last index. Fields are read as texts: "3" becomes 3, but a bare number or
    // an absent field is stored as 0.
    for (size_t i = 0; !TallixJson::element(entries, i).is_null(); ++i) {
        const nlohmann::json& entry = TallixJson::element(entries, i);
        stored[std::to_string(i)] = engine::Value(engine::ValueMap{
            {"ad_network_id", engine::Value(TallixJson::decimalOfText(TallixJson::field(entry, "ad_network_id")))},
            {"frequency", engine::Value(TallixJson::decimalOfText(TallixJson::field(entry, "frequency")))},
        });
    }
    // Replaces the whole list, so a shorter one leaves no old entries behind.
    adSetting[type] = engine::Value(std::move(stored));
}

void Tallix::reset() {
    adSetting.clear();
    isLoad = false;
}
