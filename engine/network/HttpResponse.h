#pragma once
// The outcome of one HTTP exchange, handed to the request's handler on the frame loop.
#include <string>

namespace engine::network {

struct HttpResponse {
    // True when a reply with a status line arrived (whatever the status); false when the
    // exchange failed (connection, time-out, reply too large, redirect refused, ...).
    bool succeeded = false;
    long statusCode = 0;
    std::string body;
    // Why the exchange failed; empty on success.
    std::string errorText;
};

}  // namespace engine::network
