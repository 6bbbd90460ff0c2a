#pragma once
// One asynchronous GET. The client keeps the request alive until its handler has run, which
// happens exactly once, on the frame loop.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/network/HttpResponse.h"

namespace engine::network {

class HttpRequest : public Ref {
public:
    using Handler = std::function<void(const HttpResponse&)>;

    // Starts with a count of 1, owned by the caller (release it after send()).
    HttpRequest() = default;

    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& getUrl() const { return url_; }

    // Full header lines, for example "Content-Type: application/json".
    void setHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }
    const std::vector<std::string>& getHeaders() const { return headers_; }

    // Basic authentication, sent in the Authorization header (never in the URL). The
    // credentials are never logged.
    void setBasicAuth(std::string user, std::string password) {
        user_ = std::move(user);
        password_ = std::move(password);
    }
    bool hasBasicAuth() const { return !user_.empty() || !password_.empty(); }
    const std::string& getUser() const { return user_; }
    const std::string& getPassword() const { return password_; }

    void setHandler(Handler handler) { handler_ = std::move(handler); }
    const Handler& getHandler() const { return handler_; }

    // Overrides of the client's settings for this request; 0 keeps the setting.
    void setTimeoutsMs(long connectMs, long totalMs) {
        connectTimeoutMs_ = connectMs;
        totalTimeoutMs_ = totalMs;
    }
    long getConnectTimeoutMs() const { return connectTimeoutMs_; }
    long getTotalTimeoutMs() const { return totalTimeoutMs_; }
    void setMaxReplyBytes(size_t bytes) { maxReplyBytes_ = bytes; }
    size_t getMaxReplyBytes() const { return maxReplyBytes_; }

private:
    std::string url_;
    std::vector<std::string> headers_;
    std::string user_;
    std::string password_;
    Handler handler_;
    long connectTimeoutMs_ = 0;
    long totalTimeoutMs_ = 0;
    size_t maxReplyBytes_ = 0;
};

}  // namespace engine::network
