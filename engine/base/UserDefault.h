#pragma once
// The key-value store that keeps the player's progress: one SQLite file in the data
// folder (FileUtils::getWritablePath()).
//
// - Every set commits on its own, so a value whose set has returned survives the process
//   being killed at any later moment.
// - A set that cannot commit (a full disk, say) is kept in memory and reads back as set; the
//   kept values are written all in one transaction, until they commit. While writing fails,
//   a set or flush() tries them again only once there have been as many sets and flushes
//   since the last try as values were kept then: each try rewrites them all, so this bounds
//   the tries to about two values a call however many are kept. writeKeptNow() (going to
//   the background) and close() try at once. One log line says when writing starts failing
//   and one when it works again.
// - Keys and texts are stored byte for byte (bound parameters, never pasted into SQL).
// - A missing file starts empty. A file that is damaged or not a store is moved aside
//   (kept, renamed, logged) and a new empty store is used, so the game still starts.
//   A file that cannot be written (a read-only folder) is read as it stands and the changes
//   of the run stay in memory, with one log line. When no file can be used at all the store
//   lives in memory for this run, with a log line.
// - Reads of a key that was never written give the caller's default. A value stored as one
//   kind reads as another through Value's conversions ("5" as 5, 1 as true).
//
// One instance for the process; only the frame-loop thread uses it.
#include <cstddef>
#include <map>
#include <string>

#include "engine/base/StoreFile.h"
#include "engine/base/Value.h"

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

    // Every value as the getters read it: the stored ones, with this run's sets that are not in
    // the file yet (a read-only folder, a full disk) over them. For tools that list the store;
    // listing opens nothing, so before the first use it is empty.
    std::map<std::string, Value> allValues();

    // Writes the values kept from sets that did not commit, when a try is due (see above);
    // nothing to do when none are kept.
    void flush();
    // Tries the kept values now, due or not: for moments after which the process may end.
    void writeKeptNow();

    // Tries the kept values once more, then closes the file and forgets them; the next use
    // opens the store again from the data folder then in force (tests use this to simulate
    // a relaunch).
    void close();
    // The file in use; "" before the first use, after close() and while in memory.
    const std::string& filePath() const { return path_; }
    // True while the file in use is read-only (its changes are kept in memory only).
    bool isReadOnly() const { return readOnly_; }
    // Values set in this run that are not in the file yet.
    std::size_t keptCount() const { return kept_.size(); }
    // SQLite's full integrity check of the open store.
    bool checkIntegrity();

    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

private:
    UserDefault() = default;
    ~UserDefault() = default;

    bool ensureOpen();
    bool openInFolder(const std::string& path);
    void moveAside(const std::string& path, const std::string& why);
    // The value set in this run or stored under `key`; false when neither.
    bool lookup(const std::string& key, Value& out);
    void store(const std::string& key, Value value);
    enum class Try { WhenDue, Now };
    void commitKept(Try when);

    StoreFile file_;
    std::map<std::string, Value> kept_;
    std::string path_;
    bool readOnly_ = false;
    bool failing_ = false;
    // While failing: sets and flushes since the last try, and how many values it tried.
    std::size_t callsSinceTry_ = 0;
    std::size_t keptAtTry_ = 0;
};

}  // namespace engine
