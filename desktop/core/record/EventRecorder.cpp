/*
 * Collects log lines, notifications and host calls through hooks, and direct record() calls from
 * elsewhere, into one stream of JSON objects. Each is stamped with the latest setClock() values,
 * then written to the file, kept in memory, or both. The clock is atomic and the outputs share one
 * mutex, so threads can record at once without mixing their lines. The hooks hold a plain pointer
 * to the recorder, which is why the destructor detaches.
 */
#include "desktop/core/record/EventRecorder.h"

#include <cmath>
#include <cstdio>

#include "desktop/core/record/ClassName.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "host/calls/HostCallLog.h"

namespace desktop {

EventRecorder::~EventRecorder() { detach(); }

bool EventRecorder::openFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    file_.open(path, std::ios::out | std::ios::trunc);
    if (!file_) {
        // Goes straight to standard error: a log line could come back through the sink into
        // record(), which would wait for the mutex already held here.
        std::fprintf(stderr, "desktop: cannot write the record \"%s\"\n", path.c_str());
        return false;
    }
    return true;
}

void EventRecorder::attach() {
    // A second attach() changes nothing, and each source has one hook slot, which this takes over.
    if (attached_) return;
    attached_ = true;
    engine::Log::setSink([this](const std::string& line) {
        record("log", {{"line", line}});
        if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
    });
    engine::NotificationCenter::getInstance()->setPostHook([this](const std::string& name, engine::Ref* object) {
        // A notification without an object is recorded with a JSON null, so the field is always
        // there.
        record("notification",
               {{"name", name}, {"object", object ? nlohmann::json(classNameOf(*object)) : nlohmann::json()}});
    });
    host::HostCallLog::setListener([this](const host::HostCall& call) {
        record("host", {{"class", call.className}, {"method", call.method}, {"args", call.args}});
        if (echo_) {
            std::printf("[host] %s\n", call.describe().c_str());
            std::fflush(stdout);
        }
    });
}

void EventRecorder::detach() {
    if (!attached_) return;
    attached_ = false;
    // Passing null empties the slot; it does not bring back a hook that was set before attach().
    engine::Log::setSink(nullptr);
    engine::NotificationCenter::getInstance()->setPostHook(nullptr);
    host::HostCallLog::setListener(nullptr);
}

void EventRecorder::setClock(uint64_t frame, double seconds) {
    frame_ = frame;
    seconds_ = seconds;
}

void EventRecorder::record(const std::string& type, nlohmann::json fields) {
    // Game time to the microsecond: the float frame deltas leave noise below that.
    const double t = std::round(seconds_.load() * 1e6) / 1e6;
    nlohmann::json line = {{"frame", frame_.load()}, {"t", t}, {"type", type}};
    // Fields are merged after the stamp, so one named "frame", "t" or "type" would replace the
    // stamped value.
    for (auto& [key, value] : fields.items()) line[key] = std::move(value);
    // Invalid UTF-8 from the game becomes U+FFFD rather than failing the whole record.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The text is built before locking, so the lock covers only the output. Flushing each line
    // keeps the finished ones in the file if the program later crashes.
    std::lock_guard<std::mutex> lock(mutex_);
    if (file_.is_open()) {
        file_ << text << '\n';
        file_.flush();
    }
    if (keep_) kept_.push_back(std::move(line));
}

std::vector<nlohmann::json> EventRecorder::records() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return kept_;
}

std::vector<nlohmann::json> EventRecorder::recordsOf(const std::string& type) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<nlohmann::json> out;
    for (const auto& line : kept_)
        if (line["type"] == type) out.push_back(line);
    return out;
}

}  // namespace desktop
