#include "engine/network/HttpClient.h"

#include <curl/curl.h>

#include <array>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/network/Url.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine::network {
namespace {
constexpr int kMaxRedirects = 5;
constexpr long kDefaultConnectTimeoutS = 10;
constexpr long kDefaultTotalTimeoutS = 30;
constexpr size_t kDefaultMaxReplyBytes = 1024 * 1024;

HttpClient* gInstance = nullptr;
// The frame loop polls the client through this schedule while transfers are under way.
constexpr const char* kPollKey = "engine.network.HttpClient.poll";

// Settings hold whole seconds, libcurl takes milliseconds: 5 gives 5000. Zero or less falls back
// to the default, so a setting cannot switch the total time-out off, which is what 0 means to
// libcurl.
long settingMs(const char* key, long fallbackSeconds) {
    long seconds = Settings::getInt(key, static_cast<int>(fallbackSeconds));
    return (seconds > 0 ? seconds : fallbackSeconds) * 1000;
}

// The sign is checked before the cast, since a negative int would turn into a huge size_t.
size_t maxReplySetting() {
    int bytes = Settings::getInt("RG_HTTP_MAX_REPLY_BYTES", static_cast<int>(kDefaultMaxReplyBytes));
    return bytes > 0 ? static_cast<size_t>(bytes) : kDefaultMaxReplyBytes;
}

// One running exchange; lives from send() until its response is ready.
struct Transfer {
    // Held for the whole exchange, because configure() reads the request again after a redirect.
    RefPtr<HttpRequest> request;
    CURL* easy = nullptr;
    // libcurl does not copy this list, so it must outlive the transfer that uses it.
    curl_slist* headers = nullptr;
    std::string url;
    std::string body;
    size_t limit = 0;
    // Lets finished() tell the abort made by collectBody() from other write errors.
    bool tooLarge = false;
    int redirects = 0;
    std::array<char, CURL_ERROR_SIZE> errorBuffer{};

    ~Transfer() {
        // The easy handle goes first, as it still refers to the header list.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

// libcurl calls this for each piece of the body as it arrives. The limit counts bytes after
// decompression, and it also holds when the reply announces no length. With a limit of 1000 and
// 900 bytes stored, a piece of 100 is taken and one of 101 ends the transfer.
size_t collectBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (transfer->body.size() + n > transfer->limit) {
        transfer->tooLarge = true;
        return 0;  // makes libcurl abort the transfer
    }
    transfer->body.append(data, n);
    return n;
}

// Other 3xx statuses, such as 304, reach the handler as ordinary replies.
bool isRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}
}  // namespace

// A transfer in `running` has its easy handle added to `multi`; code that takes it out of one must
// take it out of the other.
struct HttpClient::Impl {
    CURLM* multi = nullptr;
    // Keyed by easy handle, since that is how libcurl names an ended transfer. The unique_ptr
    // keeps the Transfer at a fixed address, which libcurl holds as write target and error buffer.
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    std::vector<std::pair<RefPtr<HttpRequest>, HttpResponse>> ready;

    // Sets up the easy handle for the transfer's current URL; false when libcurl refuses.
    bool configure(Transfer& t) {
        if (!t.easy) t.easy = curl_easy_init();
        if (!t.easy) return false;
        const HttpRequest& r = *t.request;
        CURL* e = t.easy;
        bool ok = true;
        // One refused option fails the whole set-up, so a transfer does not start with a limit or
        // time-out missing. Following redirects is turned off in libcurl because finished() must
        // compare origins first.
        const auto set = [&ok](CURLcode code) { ok = ok && code == CURLE_OK; };
        set(curl_easy_setopt(e, CURLOPT_URL, t.url.c_str()));
        set(curl_easy_setopt(e, CURLOPT_HTTPGET, 1L));
        set(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
        set(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"));
        set(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L));
        set(curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, ""));
        set(curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                             r.getConnectTimeoutMs() > 0
                                 ? r.getConnectTimeoutMs()
                                 : settingMs("RG_HTTP_CONNECT_TIMEOUT_S", kDefaultConnectTimeoutS)));
        set(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS,
                             r.getTotalTimeoutMs() > 0 ? r.getTotalTimeoutMs()
                                                       : settingMs("RG_HTTP_TOTAL_TIMEOUT_S", kDefaultTotalTimeoutS)));
        set(curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.limit)));
        set(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, collectBody));
        set(curl_easy_setopt(e, CURLOPT_WRITEDATA, &t));
        set(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer.data()));
        set(curl_easy_setopt(e, CURLOPT_PRIVATE, &t));
        // Built once per transfer: after a redirect the list is already filled, and appending
        // again would send each line twice.
        if (!t.headers) {
            for (const std::string& line : r.getHeaders()) {
                curl_slist* grown = curl_slist_append(t.headers, line.c_str());
                // A failed append leaves the old list intact, still owned by the Transfer and
                // freed with it.
                if (!grown) return false;
                t.headers = grown;
            }
        }
        set(curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers));
        // These are set again after a redirect, which is acceptable only because finished()
        // restarts a transfer within the same origin.
        if (r.hasBasicAuth()) {
            set(curl_easy_setopt(e, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC)));
            set(curl_easy_setopt(e, CURLOPT_USERNAME, r.getUser().c_str()));
            set(curl_easy_setopt(e, CURLOPT_PASSWORD, r.getPassword().c_str()));
        }
        return ok;
    }

    // Only queues the failure; the handler hears of it at the next dispatchReady(). The response
    // keeps its defaults of succeeded false and status 0.
    void fail(RefPtr<HttpRequest> request, std::string why) {
        log("HttpClient: request failed: %s", why.c_str());
        HttpResponse response;
        response.errorText = std::move(why);
        ready.emplace_back(std::move(request), std::move(response));
    }

    // Takes ownership: on a failure the Transfer is destroyed on return, while the queued entry
    // keeps its own reference to the request.
    void start(std::unique_ptr<Transfer> t) {
        if (!configure(*t)) {
            fail(t->request, "the request could not be set up");
            return;
        }
        if (curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
            fail(t->request, "the request could not be started");
            return;
        }
        CURL* key = t->easy;
        running.emplace(key, std::move(t));
    }

    // Called when libcurl reports the end of a transfer: retry a same-origin redirect or
    // make the response ready.
    void finished(CURL* easy, CURLcode result) {
        auto it = running.find(easy);
        if (it == running.end()) return;
        // Taken out of the map before anything else, so that a redirect can enter it again under
        // the same handle.
        std::unique_ptr<Transfer> t = std::move(it->second);
        running.erase(it);
        // An easy handle must leave the multi handle before it is cleaned up or added again.
        curl_multi_remove_handle(multi, easy);

        if (result != CURLE_OK) {
            // An announced length over the limit gives CURLE_FILESIZE_EXCEEDED, while an overrun
            // found on the way sets tooLarge. For other errors the detailed text is preferred to
            // libcurl's general one.
            std::string why =
                t->tooLarge || result == CURLE_FILESIZE_EXCEEDED
                    ? "reply larger than " + std::to_string(t->limit) + " bytes"
                    : (t->errorBuffer[0] ? std::string(t->errorBuffer.data()) : curl_easy_strerror(result));
            fail(t->request, std::move(why));
            return;
        }
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        char* location = nullptr;
        curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location);
        // libcurl gives the target as an absolute URL even when the header was relative. A
        // redirect status without a target is delivered as a normal reply.
        if (isRedirect(status) && location) {
            auto from = originOf(t->url);
            auto to = originOf(location);
            // Scheme, host and port must all match, so a move from http to https is refused as
            // well.
            if (!from || !to || !(*from == *to)) {
                fail(t->request, "redirect to another host refused");
                return;
            }
            // Counts before comparing: five redirects are followed and the sixth fails.
            if (++t->redirects > kMaxRedirects) {
                fail(t->request, "too many redirects");
                return;
            }
            // The target string belongs to the easy handle, so it is copied before that handle is
            // used again.
            t->url = location;
            // Otherwise the redirect page would stand in front of the final body and count towards
            // its limit.
            t->body.clear();
            t->errorBuffer[0] = '\0';
            start(std::move(t));
            return;
        }
        HttpResponse response;
        response.succeeded = true;
        response.statusCode = status;
        response.body = std::move(t->body);
        ready.emplace_back(t->request, std::move(response));
    }

    size_t dispatchReady() {
        std::vector<std::pair<RefPtr<HttpRequest>, HttpResponse>> batch;
        // Handlers may call send(), which can add to `ready`. Swapping keeps this loop's container
        // unchanged and leaves new outcomes for the next call.
        batch.swap(ready);
        for (auto& [request, response] : batch) {
            const auto& handler = request->getHandler();
            if (!handler) continue;
            // A throwing handler must not keep the rest of the batch from being told.
            try {
                handler(response);
            } catch (const std::exception& e) {
                log("HttpClient: a reply handler failed: %s", e.what());
            } catch (...) {
                log("HttpClient: a reply handler failed");
            }
        }
        return batch.size();
    }
};

HttpClient* HttpClient::getInstance() {
    if (!gInstance) gInstance = new HttpClient();
    return gInstance;
}

void HttpClient::destroyInstance() {
    delete gInstance;
    gInstance = nullptr;
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    static std::once_flag once;
    // Global set-up belongs to the process, so it is not repeated when a destroyed client is
    // created again.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    impl_->multi = curl_multi_init();
    if (!impl_->multi) log("HttpClient: libcurl could not be initialised; every request will fail");
}

HttpClient::~HttpClient() {
    // The scheduled function captures `this`, so it goes first. Then the easy handles leave the
    // multi handle, are freed, and the multi handle is closed last.
    Director::getInstance()->getScheduler()->unschedule(kPollKey, this);
    for (auto& [easy, transfer] : impl_->running) curl_multi_remove_handle(impl_->multi, easy);
    impl_->running.clear();
    impl_->ready.clear();
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

void HttpClient::send(HttpRequest* request) {
    if (!request) {
        log("HttpClient: send() without a request");
        return;
    }
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->url = request->getUrl();
    t->limit = request->getMaxReplyBytes() > 0 ? request->getMaxReplyBytes() : maxReplySetting();
    if (!impl_->multi) {
        impl_->fail(t->request, "libcurl is not available");
    } else {
        impl_->start(std::move(t));
    }
    // Each frame polls once; idle again, the schedule ends (see poll()).
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    if (!scheduler->isScheduled(kPollKey, this))
        scheduler->schedule([this](float) { poll(); }, this, 0.0f, false, kPollKey);
}

size_t HttpClient::poll(int waitMs) {
    if (impl_->multi && !impl_->running.empty()) {
        waitForActivity(waitMs);
        int stillRunning = 0;
        curl_multi_perform(impl_->multi, &stillRunning);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
            // The result is passed by value, since the message is no longer valid once finished()
            // removes the handle.
            if (msg->msg == CURLMSG_DONE) impl_->finished(msg->easy_handle, msg->data.result);
        }
    }
    // Runs even with no transfer under way, to deliver failures queued by send().
    size_t finished = impl_->dispatchReady();
    // Checked after the handlers, as one of them may have sent a new request that needs the
    // schedule.
    if (pendingCount() == 0) Director::getInstance()->getScheduler()->unschedule(kPollKey, this);
    return finished;
}

void HttpClient::waitForActivity(int timeoutMs) {
    // An outcome already in `ready` is not held back by waiting for the network.
    if (impl_->multi && !impl_->running.empty() && impl_->ready.empty() && timeoutMs > 0)
        curl_multi_poll(impl_->multi, nullptr, 0, timeoutMs, nullptr);
}

size_t HttpClient::pendingCount() const { return impl_->running.size() + impl_->ready.size(); }

void HttpClient::cancelAll() {
    // The keys are copied because erasing inside a loop over the map would invalidate its
    // iterator.
    std::vector<CURL*> handles;
    for (auto& [easy, transfer] : impl_->running) handles.push_back(easy);
    for (CURL* easy : handles) {
        auto it = impl_->running.find(easy);
        // Erasing destroys the Transfer and its reference, so one is kept here for the handler.
        RefPtr<HttpRequest> request = it->second->request;
        curl_multi_remove_handle(impl_->multi, easy);
        impl_->running.erase(it);
        impl_->fail(std::move(request), "cancelled");
    }
    // Outcomes that were already waiting go out in this batch too, unchanged.
    impl_->dispatchReady();
}

}  // namespace engine::network
