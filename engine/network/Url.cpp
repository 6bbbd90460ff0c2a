/*
 * Encodes text for URLs and examines where a URL or host points. originOf() leaves the parsing to
 * libcurl and reads the pieces through part(). Scheme and host are lower-cased there, so origins
 * can be compared with plain equality.
 */
#include "engine/network/Url.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace engine::network {
namespace {
std::string lower(std::string text) {
    // The unsigned char matters: std::tolower is undefined for negative values, which bytes above
    // 127 can be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string part(CURLU* url, CURLUPart which) {
    char* value = nullptr;
    // A URL without a port yields its scheme's default, so https with and without 443 has the same
    // origin.
    if (curl_url_get(url, which, &value, which == CURLUPART_PORT ? CURLU_DEFAULT_PORT : 0) != CURLUE_OK) return "";
    std::string text = value ? value : "";
    curl_free(value);
    return text;
}
}  // namespace

std::string percentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Worst case: each byte becomes three characters.
    out.reserve(text.size() * 3);
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += ch;
        } else {
            out += '%';
            // High half first: a space, 0x20, becomes %20.
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::optional<UrlOrigin> originOf(const std::string& url) {
    CURLU* handle = curl_url();
    if (!handle) return std::nullopt;
    std::optional<UrlOrigin> origin;
    // Without flags libcurl does not guess a missing scheme, so relative URLs are rejected.
    if (curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        UrlOrigin o;
        o.scheme = lower(part(handle, CURLUPART_SCHEME));
        o.host = lower(part(handle, CURLUPART_HOST));
        std::string port = part(handle, CURLUPART_PORT);
        o.port = port.empty() ? 0 : std::atoi(port.c_str());
        if ((o.scheme == "http" || o.scheme == "https") && !o.host.empty()) origin = o;
    }
    curl_url_cleanup(handle);
    return origin;
}

bool isLoopbackHost(const std::string& host) {
    std::string h = lower(host);
    if (h == "localhost" || h == "[::1]" || h == "::1") return true;
    // 127.0.0.0/8 written as a dotted quad.
    if (h.rfind("127.", 0) != 0) return false;
    int dots = 0;
    for (char c : h) {
        if (c == '.') {
            ++dots;
        } else if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return dots == 3;
}

}  // namespace engine::network
