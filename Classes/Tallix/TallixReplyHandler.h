#pragma once
// The end of the configuration request: stores the configuration the reply carries (for the
// statuses that have one), logs, and hands the status to the caller's callback once.
#include "engine/network/HttpResponse.h"

class TallixReplyHandler {
public:
    static constexpr int kStatusNotJson = 600;
    static constexpr int kStatusRequestFailed = 601;

    static void handle(const engine::network::HttpResponse& response, void (*callback)(int));
};
