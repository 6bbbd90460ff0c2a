#include "engine/base/StoreFile.h"

#include <sqlite3.h>

#include <cctype>

namespace engine {
namespace {
constexpr const char* kSelect = "SELECT value FROM entries WHERE key = ?1";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO entries(key, value) VALUES(?1, ?2)";
constexpr const char* kSelectAll = "SELECT key, value FROM entries ORDER BY key";

// WAL with NORMAL sync: a commit is one append to the log without waiting for the disk,
// which a killed process cannot undo; the file stays consistent even on power loss.
// The log is folded into the file every 32 pages and cut back to that size afterwards
// (SQLite's default lets it reach 4 MB): on a nearly full disk the space goes to the data,
// not to old copies of its pages. Each fold costs a few syncs, so not after every commit.
constexpr const char* kSetup =
    "PRAGMA journal_mode = WAL;"
    "PRAGMA synchronous = NORMAL;"
    "PRAGMA wal_autocheckpoint = 32;"
    "PRAGMA journal_size_limit = 131072;";
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries(key BLOB PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        error = message ? message : sqlite3_errstr(rc);
    }
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

// Runs a check pragma; true when it answers "ok". `answered` tells a check that ran and
// found faults from one that could not run.
bool checkAnswersOk(sqlite3* db, const char* pragma, std::string& error, bool& answered) {
    sqlite3_stmt* stmt = nullptr;
    bool ok = false;
    answered = false;
    if (sqlite3_prepare_v2(db, pragma, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
        answered = true;
        const unsigned char* answer = sqlite3_column_text(stmt, 0);
        ok = answer && std::string(reinterpret_cast<const char*>(answer)) == "ok";
        if (!ok) error = answer ? reinterpret_cast<const char*>(answer) : "no answer";
    } else {
        error = sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
    return ok;
}

Value columnValue(sqlite3_stmt* stmt, int column = 0) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_column_int64(stmt, column);
            if (v > 0x7fffffffLL || v < -0x7fffffffLL - 1) return Value(static_cast<double>(v));
            return Value(static_cast<int>(v));
        }
        case SQLITE_FLOAT:
            return Value(sqlite3_column_double(stmt, column));
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const void* bytes = sqlite3_column_blob(stmt, column);
            const int size = sqlite3_column_bytes(stmt, column);
            return Value(std::string(static_cast<const char*>(bytes), bytes ? static_cast<size_t>(size) : 0));
        }
        default:
            return Value();
    }
}

int bindBytes(sqlite3_stmt* stmt, int index, const std::string& bytes) {
    // A zero-length blob must still be a blob, not NULL.
    if (bytes.empty()) return sqlite3_bind_zeroblob(stmt, index, 0);
    return sqlite3_bind_blob64(stmt, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
}

int bindValue(sqlite3_stmt* stmt, int index, const Value& value) {
    switch (value.getType()) {
        case Value::Type::BOOLEAN:
        case Value::Type::INTEGER:
            return sqlite3_bind_int(stmt, index, value.asInt());
        case Value::Type::FLOAT:
        case Value::Type::DOUBLE:
            return sqlite3_bind_double(stmt, index, value.asDouble());
        default:
            return bindBytes(stmt, index, value.asString());
    }
}

// "file:" URI of a path, for the options only a URI can carry.
std::string fileUri(const std::string& path, const char* query) {
    static const char* kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (char ch : path) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += ch;
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?" + query;
}
}  // namespace

StoreFile::OpenResult StoreFile::open(const std::string& path, Access access, std::string& error) {
    close();
    const bool readOnly = access == Access::ReadOnly;
    // A folder that cannot be written cannot hold the log's index either: read the file as it
    // stands, which is all of it unless a log was left behind (then the index is there too).
    std::string name = path;
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    for (int attempt = 0; attempt < 2; ++attempt) {
        int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
        if (rc != SQLITE_OK) {
            error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            close();
            return OpenResult::Unusable;
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 2000);
        // Damage, a failed check or a schema of another shape make the file "not a store";
        // anything else (locked, unreadable, full disk) leaves it alone.
        bool answered = false;
        if (checkAnswersOk(db_, "PRAGMA quick_check", error, answered)) break;
        const int code = sqlite3_extended_errcode(db_);
        close();
        if (answered || isDamage(code)) return OpenResult::NotAStore;
        if (!readOnly || attempt > 0 || (code & 0xff) != SQLITE_CANTOPEN) return OpenResult::Unusable;
        name = fileUri(path, "immutable=1");
        flags |= SQLITE_OPEN_URI;
    }
    if (!readOnly && sqlite3_db_readonly(db_, "main") == 1) {
        error = "the file cannot be written";
        close();
        return OpenResult::Unusable;
    }
    // Checks come before anything that writes, so a file moved aside keeps its bytes.
    if (!readOnly && !exec(db_, kSchema, error)) {
        const bool otherShape = (sqlite3_errcode(db_) & 0xff) == SQLITE_ERROR;
        close();
        return otherShape ? OpenResult::NotAStore : OpenResult::Unusable;
    }
    if (!prepare(error)) {
        const bool otherShape = (sqlite3_errcode(db_) & 0xff) == SQLITE_ERROR;
        close();
        return otherShape ? OpenResult::NotAStore : OpenResult::Unusable;
    }
    if (!readOnly && !exec(db_, kSetup, error)) {
        close();
        return OpenResult::Unusable;
    }
    return OpenResult::Ok;
}

bool StoreFile::prepare(std::string& error) {
    if (sqlite3_prepare_v2(db_, kSelect, -1, &select_, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) == SQLITE_OK)
        return true;
    error = sqlite3_errmsg(db_);
    return false;
}

void StoreFile::close() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    select_ = nullptr;
    upsert_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool StoreFile::read(const std::string& key, Value& out, std::string& error) {
    if (!db_) return false;
    sqlite3_reset(select_);
    bool found = false;
    if (bindBytes(select_, 1, key) == SQLITE_OK) {
        const int rc = sqlite3_step(select_);
        found = rc == SQLITE_ROW;
        if (found) {
            out = columnValue(select_);
        } else if (rc != SQLITE_DONE) {
            error = sqlite3_errmsg(db_);
        }
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return found;
}

bool StoreFile::readAll(std::map<std::string, Value>& out, std::string& error) {
    if (!db_) return false;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, kSelectAll, -1, &stmt, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) out[columnValue(stmt, 0).asString()] = columnValue(stmt, 1);
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

bool StoreFile::writeEntry(const std::string& key, const Value& value) {
    sqlite3_reset(upsert_);
    int rc = bindBytes(upsert_, 1, key);
    if (rc == SQLITE_OK) rc = bindValue(upsert_, 2, value);
    if (rc == SQLITE_OK) rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return rc == SQLITE_DONE;
}

bool StoreFile::write(const std::map<std::string, Value>& entries, std::string& error) {
    if (!db_) {
        error = "no store open";
        return false;
    }
    if (entries.size() == 1) {
        if (writeEntry(entries.begin()->first, entries.begin()->second)) return true;
        error = sqlite3_errmsg(db_);
        return false;
    }
    bool ok = exec(db_, "BEGIN IMMEDIATE", error);
    for (auto it = entries.begin(); ok && it != entries.end(); ++it) {
        ok = writeEntry(it->first, it->second);
        if (!ok) error = sqlite3_errmsg(db_);
    }
    if (ok) ok = exec(db_, "COMMIT", error);
    // A failed statement or commit may leave the transaction open; none of it may count.
    if (!ok && !sqlite3_get_autocommit(db_)) {
        std::string ignored;
        exec(db_, "ROLLBACK", ignored);
    }
    return ok;
}

bool StoreFile::checkpoint() {
    return db_ && sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK;
}

bool StoreFile::checkIntegrity(std::string& error) {
    if (!db_) {
        error = "no store open";
        return false;
    }
    bool answered = false;
    return checkAnswersOk(db_, "PRAGMA integrity_check", error, answered);
}

}  // namespace engine
