#pragma once
// One SQLite file of the key-value store: opening it (checked, read-write or read-only),
// reading a key, committing a set of writes as one transaction, and checkpointing its log.
// UserDefault decides what to open and what to do when a write does not commit.
#include <map>
#include <string>

#include "engine/base/Value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class StoreFile {
public:
    enum class OpenResult { Ok, NotAStore, Unusable };
    enum class Access { ReadWrite, ReadOnly };

    StoreFile() = default;
    ~StoreFile() { close(); }
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    // Opens `path` (":memory:" for a store in memory). ReadWrite creates the file and its table
    // and fails on a file that cannot be written; ReadOnly changes nothing on disk.
    OpenResult open(const std::string& path, Access access, std::string& error);
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // The value stored under `key`: integers as int (wider ones as double), reals as double,
    // texts and blobs as string. False when the key is absent or cannot be read (then `error`).
    bool read(const std::string& key, Value& out, std::string& error);
    // Every stored entry, read as `read` reads one; false (then `error`) when they cannot be listed.
    bool readAll(std::map<std::string, Value>& out, std::string& error);
    // Commits every entry (ints, doubles, strings) at once, or none of them.
    bool write(const std::map<std::string, Value>& entries, std::string& error);
    // Copies the write-ahead log into the file and truncates it to nothing.
    bool checkpoint();
    // SQLite's full integrity check.
    bool checkIntegrity(std::string& error);

private:
    bool prepare(std::string& error);
    bool writeEntry(const std::string& key, const Value& value);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

}  // namespace engine
