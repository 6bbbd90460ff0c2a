#pragma once
// Starts tests/support/loopback_http_server.py on a free loopback port for one test and stops
// it again. Replies are scripted up front; every request the server saw can be read back.
#include <sys/types.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace testsupport {

struct ScriptedReply {
    int status = 200;
    std::string body;
    std::map<std::string, std::string> headers;
    // "normal", "hang" (never answers), "drop" (closes without a reply), "large".
    std::string mode = "normal";
    size_t bytes = 0;  // body size of "large"

    static ScriptedReply with(int status, std::string body) {
        ScriptedReply r;
        r.status = status;
        r.body = std::move(body);
        return r;
    }
    static ScriptedReply json(std::string body) { return with(200, std::move(body)); }
    // A 302 to `location`, with `page` as its body (servers often send a short "moved" page).
    static ScriptedReply redirect(std::string location, std::string page = "") {
        ScriptedReply r = with(302, std::move(page));
        r.headers["Location"] = std::move(location);
        return r;
    }
    static ScriptedReply inMode(std::string mode, size_t bytes = 0) {
        ScriptedReply r;
        r.mode = std::move(mode);
        r.bytes = bytes;
        return r;
    }
};

class LoopbackServer {
public:
    // With a user, every request must carry that basic authentication or gets a 401 page.
    explicit LoopbackServer(const std::vector<ScriptedReply>& script, const std::string& user = "",
                            const std::string& password = "", bool checkAuth = false);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool started() const { return port_ > 0; }
    int port() const { return port_; }
    // "http://127.0.0.1:<port>"
    std::string baseUrl() const;
    // The requests seen so far, oldest first (path, raw_query, query, auth_ok, has_auth, headers).
    std::vector<nlohmann::json> requests() const;

    // A loopback port that nothing listens on (for refused connections).
    static int unusedPort();

private:
    pid_t pid_ = -1;
    int port_ = 0;
    TempDir dir_;  // the script and the request log
};

}  // namespace testsupport
