/*
 * Turns a finished exchange into a stored configuration, log lines and one status for the
 * callback. Failed exchanges and unreadable replies leave early with their own codes; other
 * replies are looked up in kStatusTable, which decides what is logged and whether the reply is
 * stored. Every path reports first and then marks the load as done, even after a failure.
 */
#include "Tallix/TallixReplyHandler.h"

#include <nlohmann/json.hpp>

#include "Tallix/Tallix.h"
#include "Tallix/TallixJson.h"
#include "engine/base/Log.h"

namespace {
struct StatusRow {
    int status;
    const char* logLine;  // null: the row logs the reply itself
    bool stored;
};

// The service's result codes.
constexpr StatusRow kStatusTable[] = {
    {200, "Tallix:新規バージョンを追加しました", true},
    {201, nullptr, true},
    {401, "Tallix:アプリが登録されていません", false},
    {402, "Tallix:パラメーターが足りません", false},
    {403, "Tallix:広告設定がありません", true},
    {404, "Tallix:新規バージョンの保存に失敗しました", false},
    {405, "Tallix:バージョンの保存に失敗しました", false},
};

void report(void (*callback)(int), int status) {
    if (callback) callback(status);
}
}  // namespace

void TallixReplyHandler::handle(const engine::network::HttpResponse& response, void (*callback)(int)) {
    if (!response.succeeded) {
        engine::log("Tallix load failure");
        report(callback, kStatusRequestFailed);
        Tallix::markLoaded();
        return;
    }
    engine::log("Tallix:json data\n%s", response.body.c_str());
    // Too deep a reply is as unreadable as one that is not JSON: it is never parsed.
    nlohmann::json reply = TallixJson::nestedWithin(response.body, TallixJson::kMaxNesting)
                               ? nlohmann::json::parse(response.body, nullptr, false)
                               : nlohmann::json(nlohmann::json::value_t::discarded);
    engine::log("Tallix:parse json\n%s", TallixJson::dump(reply).c_str());

    // A discarded reply is no object, so this is null and the test below covers it.
    const nlohmann::json& status = TallixJson::field(reply, "status");
    if (reply.is_discarded() || reply.is_null() || status.is_null()) {
        engine::log("Tallix:jsonのパースor取得に失敗しました");
        report(callback, kStatusNotJson);
        engine::log("Tallix load failure");
        Tallix::markLoaded();
        return;
    }

    // Only a JSON number counts: the text "200" gives 0, which matches no row.
    int code = TallixJson::intValue(status);
    const StatusRow* row = nullptr;
    for (const StatusRow& r : kStatusTable)
        if (r.status == code) row = &r;
    // An unlisted status stores nothing, yet the callback still receives it.
    if (!row) {
        engine::log("Tallix:json data:%s", response.body.c_str());
    } else if (row->logLine) {
        engine::log("%s", row->logLine);
    } else {
        engine::log("Tallix:parse json\n%s", TallixJson::dump(reply).c_str());
    }
    // Stored before the report, so the callback can already look up the new values.
    if (row && row->stored) Tallix::setJsonData(reply);

    report(callback, code);
    engine::log("Tallix load success");
    Tallix::markLoaded();
}
