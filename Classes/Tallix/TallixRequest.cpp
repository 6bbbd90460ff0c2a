#include "Tallix/TallixRequest.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Settings.h"
#include "engine/network/HttpClient.h"
#include "engine/network/Url.h"

namespace {
constexpr int kPlatformId = 2;
constexpr const char* kPath = "/tallix/Applications/getInfo";

// The path and query are appended to the base, and the credentials go only through the
// client's authentication: a base with its own user information, query or fragment would
// put a secret in the logged URL or break the request.
bool isPlainBase(const std::string& base) {
    if (base.find_first_of("?#") != std::string::npos) return false;
    size_t authority = base.find("://");
    if (authority == std::string::npos) return false;
    authority += 3;
    size_t pathStart = base.find('/', authority);
    return base.substr(authority, pathStart - authority).find('@') == std::string::npos;
}
}  // namespace

std::optional<std::string> TallixRequest::buildUrl(const std::string& versionNo, const std::string& uniqueId) {
    using namespace engine::network;
    std::string base = engine::Settings::get("RG_TALLIX_BASE_URL");
    while (!base.empty() && base.back() == '/') base.pop_back();
    auto origin = originOf(base);
    if (origin && !isPlainBase(base)) {
        engine::log(
            "Tallix: the service's base URL must not carry user information, a query or a fragment; "
            "no request sent");
        return std::nullopt;
    }
    if (!origin) {
        engine::log("Tallix: the service's base URL is not an http(s) URL; no request sent");
        return std::nullopt;
    }
    // The password must not cross a network in the clear.
    if (origin->scheme != "https" && !isLoopbackHost(origin->host)) {
        engine::log("Tallix: the service's base URL must use https; no request sent");
        return std::nullopt;
    }
    std::string url = base + kPath + "?unique_id=" + percentEncode(uniqueId) +
                      "&platform_id=" + std::to_string(kPlatformId) + "&version_no=" + percentEncode(versionNo);
    if (url.size() > kMaxUrlLength) {
        engine::log("Tallix: the request URL would be %zu characters, more than %zu; no request sent", url.size(),
                    kMaxUrlLength);
        return std::nullopt;
    }
    return url;
}

void TallixRequest::send(const std::string& versionNo, const std::string& uniqueId,
                         std::function<void(const engine::network::HttpResponse&)> handler) {
    using namespace engine::network;
    auto url = buildUrl(versionNo, uniqueId);
    if (!url) {
        engine::MainThreadQueue::post([handler] {
            HttpResponse refused;
            refused.errorText = "request refused";
            if (handler) handler(refused);
        });
        return;
    }
    // The client keeps its own reference until the reply.
    const engine::RefPtr<HttpRequest> request = engine::adoptRef(new HttpRequest());
    request->setUrl(*url);
    request->setHeaders({"Content-Type: application/json; charset=utf-8"});
    request->setBasicAuth(engine::Settings::get("RG_TALLIX_USER"), engine::Settings::get("RG_TALLIX_PASSWORD"));
    request->setHandler(std::move(handler));
    HttpClient::getInstance()->send(request.get());
    engine::log("Tallix.requestURL:%s", url->c_str());
}
