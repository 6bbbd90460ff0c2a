#pragma once
// Small URL helpers for building requests safely.
#include <optional>
#include <string>
#include <string_view>

namespace engine::network {

// Percent-encodes everything but the unreserved characters (letters, digits, "-._~"), so the
// text is safe as one query value or path segment. Works on the UTF-8 bytes.
std::string percentEncode(std::string_view text);

// Scheme (lower case), host (lower case) and port of an absolute http(s) URL.
struct UrlOrigin {
    std::string scheme;
    std::string host;
    int port = 0;
    bool operator==(const UrlOrigin&) const = default;
};

// Null when the URL is not an absolute http or https URL.
std::optional<UrlOrigin> originOf(const std::string& url);

// "localhost", 127.0.0.0/8 and ::1.
bool isLoopbackHost(const std::string& host);

}  // namespace engine::network
