#pragma once
// Asynchronous HTTP over libcurl's multi interface. Nothing runs on a thread of its own:
// poll() advances every transfer and runs the handlers of finished ones, on the calling
// (frame-loop) thread. While a transfer is under way the director's scheduler polls once a
// frame; tests may poll directly. Time-outs come from the settings RG_HTTP_CONNECT_TIMEOUT_S and
// RG_HTTP_TOTAL_TIMEOUT_S, the reply limit from RG_HTTP_MAX_REPLY_BYTES. Redirects are
// followed only within the same scheme, host and port.
#include <cstddef>
#include <memory>

#include "engine/network/HttpRequest.h"

namespace engine::network {

class HttpClient {
public:
    static HttpClient* getInstance();
    // Drops every transfer without running its handler (process end, test teardown).
    static void destroyInstance();

    // Starts the request; the client retains it until its handler has run.
    void send(HttpRequest* request);

    // Advances the transfers, first waiting up to `waitMs` for network activity when any
    // is running, and runs the handlers of those that finished. Returns how many finished.
    size_t poll(int waitMs = 0);

    // Waits up to `timeoutMs` for network activity of a running transfer, without
    // advancing anything (an idle frame loop's wait); returns at once when none runs.
    void waitForActivity(int timeoutMs);

    // Transfers not yet handed to their handler.
    size_t pendingCount() const;

    // Ends every transfer now; each handler runs once with a failure.
    void cancelAll();

    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    HttpClient();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::network
