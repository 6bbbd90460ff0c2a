#pragma once
// Writes what happens in a run as JSON Lines: one object a line, each with the frame number,
// the elapsed game time and a "type" ("log", "notification", "host", "audio", "scene", "step",
// "nodes", "store", "screenshot", "error", ...). Records may come from any thread (host calls
// from Java threads); each line is written whole. See docs/desktop-runner.md.
#include <atomic>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace desktop {

class EventRecorder {
public:
    EventRecorder() = default;
    ~EventRecorder();
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    // Also writes every record to the file (replaced). False with a log line when it cannot be opened.
    bool openFile(const std::string& path);
    // Keeps every record in memory for records() (tests).
    void keepInMemory(bool keep) { keep_ = keep; }
    // Also prints log lines (standard error) and host calls (standard output, "[host] ...").
    void echo(bool on) { echo_ = on; }

    // Listens to the log, the notification centre and the host call record until detach().
    void attach();
    void detach();

    // The frame stamp of later records; the session sets it after each frame.
    void setClock(uint64_t frame, double seconds);
    void record(const std::string& type, nlohmann::json fields = nlohmann::json::object());

    std::vector<nlohmann::json> records() const;
    // Records of one type, in order.
    std::vector<nlohmann::json> recordsOf(const std::string& type) const;

private:
    mutable std::mutex mutex_;
    std::ofstream file_;
    std::vector<nlohmann::json> kept_;
    bool keep_ = false;
    std::atomic<bool> echo_{false};
    std::atomic<uint64_t> frame_{0};
    std::atomic<double> seconds_{0.0};
    bool attached_ = false;
};

}  // namespace desktop
