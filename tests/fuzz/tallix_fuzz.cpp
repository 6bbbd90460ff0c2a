// Configuration reply handler: any body the service might send gives exactly one callback, and
// only statuses that carry a configuration leave one behind, in the shape the lookups expect.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "Tallix/Tallix.h"
#include "Tallix/TallixReplyHandler.h"
#include "engine/base/Log.h"

namespace {
// One entry per callback of the current run, so the size is the number of calls and the entry is
// the reported code.
std::vector<int> gCodes;
void record(int code) { gCodes.push_back(code); }

// Aborting is how a broken rule is made known to the fuzzer, which then keeps the input that
// caused it.
[[noreturn]] void fail(const char* what, const std::string& detail = "") {
    std::fprintf(stderr, "tallix_fuzz: %s %s\n", what, detail.c_str());
    std::abort();
}

// Every type holds entries "0" to "n-1", each with the two numbers, and the lookups agree.
void checkStoredShape() {
    static const std::set<std::string> kKeys = {"1", "2", "3", "4", "5", "release_status"};
    // An empty store passes, as the loop has nothing to look at.
    for (const auto& [type, value] : Tallix::getAdSetting()) {
        if (!kKeys.count(type)) fail("stored an unknown key", type);
        if (type == "release_status") {
            if (value.getType() != engine::Value::Type::INTEGER) fail("release status is not a number");
            continue;
        }
        const engine::ValueMap& entries = value.asValueMap();
        if (Tallix::getAdTypeCount(type) != static_cast<int>(entries.size())) fail("count disagrees", type);
        // Finding all of "0" to "n-1" in a map of n entries also proves that there is no other
        // key.
        for (size_t i = 0; i < entries.size(); ++i) {
            auto entry = entries.find(std::to_string(i));
            if (entry == entries.end()) fail("entries are not numbered in order", type);
            const engine::ValueMap& fields = entry->second.asValueMap();
            // Exactly these two fields must be present; the at() calls below would throw without
            // them.
            if (fields.size() != 2 || !fields.count("ad_network_id") || !fields.count("frequency"))
                fail("entry without its two fields", type);
            if (Tallix::getAdNetwork(type, static_cast<int>(i)) != fields.at("ad_network_id").asInt())
                fail("network lookup disagrees", type);
            if (Tallix::getFrequency(type, static_cast<int>(i)) != fields.at("frequency").asInt())
                fail("frequency lookup disagrees", type);
        }
        // The size is the first index past the end; for a type without entries that is 0.
        if (Tallix::getAdNetwork(type, static_cast<int>(entries.size())) != Tallix::kNoValue)
            fail("a lookup past the end found a value", type);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The sink is replaced once per process, on the first input, since a static is initialised
    // only once.
    static const bool quiet = [] {
        engine::Log::setSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    // Inputs share one process, so whatever the last one stored has to go before this one is
    // judged.
    Tallix::reset();
    gCodes.clear();

    engine::network::HttpResponse response;
    // The transfer is always a success with HTTP status 200, so the body alone decides the
    // reported code.
    response.succeeded = true;
    response.statusCode = 200;
    response.body.assign(reinterpret_cast<const char*>(data), size);
    TallixReplyHandler::handle(response, record);

    // This comes before front(), which is undefined on an empty vector.
    if (gCodes.size() != 1) fail("the callback did not run exactly once");
    if (!Tallix::isLoaded()) fail("not marked loaded");
    const int code = gCodes.front();
    const bool carriesConfiguration = code == 200 || code == 201 || code == 403;
    // The rule runs one way: 200, 201 and 403 may still leave the store empty, but any other code
    // must.
    if (!carriesConfiguration && !Tallix::getAdSetting().empty())
        fail("a status without a configuration stored one", std::to_string(code));
    checkStoredShape();
    Tallix::reset();
    return 0;
}
