#pragma once
// The key-value store that keeps the player's progress: one SQLite file in the data
// folder (FileUtils::getWritablePath()).
//
// - Every set commits on its own, so a value whose set has returned survives the process
//   being killed at any later moment; flush() is there for callers that pair each write
//   with one, and has nothing left to do.
// - Keys and texts are stored byte for byte (bound parameters, never pasted into SQL).
// - A missing file starts empty. A file that is damaged or not a store is moved aside
//   (kept, renamed, logged) and a new empty store is used, so the game still starts.
//   When no file can be used at all the store lives in memory for this run, with a log line.
// - Reads of a key that was never written give the caller's default. A value stored as one
//   kind reads as another through Value's conversions ("5" as 5, 1 as true).
//
// One instance for the process; only the frame-loop thread uses it.
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class UserDefault {
public:
    static UserDefault* getInstance();
    static constexpr const char* kFileName = "UserDefault.sqlite";

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);

    void flush();

    // Closes the file; the next use opens it again from the data folder then in force
    // (tests use this to simulate a relaunch).
    void close();
    // The file in use; "" before the first use, after close() and while in memory.
    const std::string& filePath() const { return path_; }
    // SQLite's full integrity check of the open store.
    bool checkIntegrity();

    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

private:
    UserDefault() = default;
    ~UserDefault();

    enum class OpenResult { Ok, NotAStore, Unusable };
    bool ensureOpen();
    OpenResult openAt(const std::string& path, std::string& error);
    void moveAside(const std::string& path, const std::string& why);
    void closeHandle();
    // Binds the key and steps the lookup; true with the statement on its row when found.
    bool find(const std::string& key);
    void finishFind();
    // Binds the key, lets `bindValue` bind the value at index 2, and commits the write.
    template <class BindValue>
    void store(const std::string& key, BindValue bindValue);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::string path_;
};

}  // namespace engine
