#pragma once
// The one GET of the configuration service: the base URL (a setting) with the path and the
// percent-encoded query, basic authentication from the settings (never in the URL), and the
// JSON content-type header.
#include <functional>
#include <optional>
#include <string>

#include "engine/network/HttpResponse.h"

class TallixRequest {
public:
    static constexpr size_t kMaxUrlLength = 1023;

    // The request URL for these host texts, or nullopt (logged) when the base URL is not an
    // http(s) URL, carries user information, a query or a fragment, is plain http to a host
    // other than loopback, or the URL would pass kMaxUrlLength characters.
    static std::optional<std::string> buildUrl(const std::string& versionNo, const std::string& uniqueId);

    // Sends the request; the handler runs once on the frame loop. A URL that buildUrl refuses
    // reaches the handler as a failed exchange, on the frame loop as well.
    static void send(const std::string& versionNo, const std::string& uniqueId,
                     std::function<void(const engine::network::HttpResponse&)> handler);
};
