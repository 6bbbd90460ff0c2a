/*
 * Keeps keyed values in an SQLite table through two prepared statements, one that looks up and one
 * that inserts or replaces. Each read or write first opens the store if needed: a file that fails
 * its checks is renamed and a new one started, and a database in memory takes over when no file
 * can be used. A successful lookup leaves the select statement on its row, so a getter converts
 * the column first and then releases the row with finishFind(). The connection and both statements
 * are opened and closed together.
 */
#include "engine/base/UserDefault.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Seams.h"
#include "engine/base/Value.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
// The key is bound as a blob in both statements. SQLite never treats a blob as equal to a text, so
// binding it as text in one of them would make lookups miss.
constexpr const char* kSelect = "SELECT value FROM entries WHERE key = ?1";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO entries(key, value) VALUES(?1, ?2)";

// WAL with NORMAL sync: a commit is one append to the log without waiting for the disk,
// which a killed process cannot undo; the file stays consistent even on power loss.
constexpr const char* kSetup =
    "PRAGMA journal_mode = WAL;"
    "PRAGMA synchronous = NORMAL;";
// `value` has no declared type, so SQLite stores integers, reals and blobs as they were bound,
// without converting them.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries(key BLOB PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

bool isDamage(int code) {
    // Extended result codes keep the primary code in the low byte: 267 & 0xff is 11,
    // SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        error = message ? message : sqlite3_errstr(rc);
    }
    // SQLite allocated the message, so it is freed here after `error` has copied it; freeing null
    // does nothing.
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
    // The answer text belongs to the statement, so it had to be copied before this call.
    sqlite3_finalize(stmt);
    return ok;
}

Value columnValue(sqlite3_stmt* stmt) {
    switch (sqlite3_column_type(stmt, 0)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_column_int64(stmt, 0);
            // Integers beyond 32 bits become doubles instead of being cut off: 3000000000 comes
            // back as 3000000000.0.
            if (v > 0x7fffffffLL || v < -0x7fffffffLL - 1) return Value(static_cast<double>(v));
            return Value(static_cast<int>(v));
        }
        case SQLITE_FLOAT:
            return Value(sqlite3_column_double(stmt, 0));
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const void* bytes = sqlite3_column_blob(stmt, 0);
            const int size = sqlite3_column_bytes(stmt, 0);
            // SQLite returns a null pointer for a zero-length blob, hence the length of 0 in that
            // case.
            return Value(std::string(static_cast<const char*>(bytes), bytes ? static_cast<size_t>(size) : 0));
        }
        default:
            return Value();
    }
}

int bindBytes(sqlite3_stmt* stmt, int index, const std::string& bytes) {
    // A zero-length blob must still be a blob, not NULL.
    if (bytes.empty()) return sqlite3_bind_zeroblob(stmt, index, 0);
    // SQLITE_TRANSIENT makes SQLite take its own copy, so `bytes` need not outlive the call.
    return sqlite3_bind_blob64(stmt, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
}
}  // namespace

UserDefault* UserDefault::getInstance() {
    // Never destroyed: stored values must stay reachable while other singletons shut down.
    static UserDefault* instance = new UserDefault();
    return instance;
}

UserDefault::~UserDefault() { closeHandle(); }

bool UserDefault::ensureOpen() {
    // A non-null handle means a complete store: openAt() closes everything again on each failure.
    if (db_) return true;
    const std::string dir = FileUtils::getWritablePath();
    std::string error;
    if (dir.empty()) {
        log("UserDefault: no data folder; keeping values in memory for this run");
    } else {
        const std::string path = dir + kFileName;
        OpenResult result = openAt(path, error);
        // Only one retry. If the file could not be moved, the second attempt fails as well and the
        // store falls back to memory.
        if (result == OpenResult::NotAStore) {
            moveAside(path, error);
            result = openAt(path, error);
        }
        if (result == OpenResult::Ok) {
            path_ = path;
            return true;
        }
        log("UserDefault: cannot use '%s' (%s); keeping values in memory for this run", path.c_str(), error.c_str());
    }
    // `path_` stays empty here, which is how filePath() shows that nothing is being kept on disk.
    if (openAt(":memory:", error) != OpenResult::Ok) {
        log("UserDefault: no store at all (%s)", error.c_str());
        return false;
    }
    return true;
}

UserDefault::OpenResult UserDefault::openAt(const std::string& path, std::string& error) {
    closeHandle();
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still hands back a handle, which carries the message and has to be
        // closed.
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        closeHandle();
        return OpenResult::Unusable;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Waits up to 2000 ms for another connection's lock before reporting the database as busy.
    sqlite3_busy_timeout(db_, 2000);
    // Damage, a failed check or a schema of another shape make the file "not a store";
    // anything else (locked, unreadable, full disk) leaves it alone.
    const auto failed = [&](bool notAStore) {
        // The code has to be read first, because closeHandle() gives up the connection that holds
        // it.
        const int code = sqlite3_extended_errcode(db_);
        closeHandle();
        return (notAStore || isDamage(code)) ? OpenResult::NotAStore : OpenResult::Unusable;
    };
    // Checks come before anything that writes, so a file moved aside keeps its bytes.
    bool answered = false;
    // A check that ran and found faults condemns the file; one that could not run does so only if
    // its error code means damage.
    if (!checkAnswersOk(db_, "PRAGMA quick_check", error, answered)) return failed(answered);
    if (!exec(db_, kSchema, error)) return failed((sqlite3_errcode(db_) & 0xff) == SQLITE_ERROR);
    // An existing `entries` table with other columns passes the step above, since IF NOT EXISTS
    // then does nothing. Preparing against it fails with SQLITE_ERROR, which marks the file as not
    // a store.
    if (sqlite3_prepare_v2(db_, kSelect, -1, &select_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return failed((sqlite3_errcode(db_) & 0xff) == SQLITE_ERROR);
    }
    // Switching to WAL changes the file, so it waits until the file has proved usable.
    if (!exec(db_, kSetup, error)) return failed(false);
    return OpenResult::Ok;
}

void UserDefault::moveAside(const std::string& path, const std::string& why) {
    std::string target = path + ".damaged-" + std::to_string(WallClock::now());
    std::error_code ec;
    // A second move within the same second would collide, so names continue as ".damaged-1000",
    // ".damaged-1000-2", ".damaged-1000-3". An error from exists() reads as false and ends the
    // loop.
    for (int n = 2; fs::exists(target, ec); ++n) {
        target = path + ".damaged-" + std::to_string(WallClock::now()) + "-" + std::to_string(n);
    }
    fs::rename(path, target, ec);
    if (ec) {
        log("UserDefault: '%s' is not a usable store (%s) and cannot be moved aside: %s", path.c_str(), why.c_str(),
            ec.message().c_str());
        return;
    }
    // The journal files belong with the damaged file; a new store must not replay them.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, target + suffix, ec);
    }
    log("UserDefault: '%s' is not a usable store (%s); moved it to '%s' and started an empty store", path.c_str(),
        why.c_str(), target.c_str());
}

// Statements go before the connection they belong to. Null members are accepted, so this can run
// on a half-opened store or twice in a row.
void UserDefault::closeHandle() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    select_ = nullptr;
    upsert_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void UserDefault::close() {
    closeHandle();
    path_.clear();
}

bool UserDefault::find(const std::string& key) {
    if (!ensureOpen()) return false;
    // A statement that has been stepped must be reset before it accepts new bindings.
    sqlite3_reset(select_);
    if (bindBytes(select_, 1, key) != SQLITE_OK) return false;
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) return true;
    // SQLITE_DONE just means the key is absent and is not logged; a real error is, though the
    // caller gets its default either way.
    if (rc != SQLITE_DONE) log("UserDefault: cannot read '%s': %s", key.c_str(), sqlite3_errmsg(db_));
    finishFind();
    return false;
}

void UserDefault::finishFind() {
    sqlite3_reset(select_);
    // Resetting alone keeps the bound key, so the copy is dropped explicitly.
    sqlite3_clear_bindings(select_);
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    if (!find(key)) return defaultValue;
    // The value must be converted before finishFind(), because the reset invalidates the column.
    // The other getters keep the same order.
    const bool v = columnValue(select_).asBool();
    finishFind();
    return v;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    if (!find(key)) return defaultValue;
    const int v = columnValue(select_).asInt();
    finishFind();
    return v;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    if (!find(key)) return defaultValue;
    const float v = columnValue(select_).asFloat();
    finishFind();
    return v;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    if (!find(key)) return defaultValue;
    std::string v = columnValue(select_).asString();
    finishFind();
    return v;
}

template <class BindValue>
void UserDefault::store(const std::string& key, BindValue bindValue) {
    if (!ensureOpen()) return;
    sqlite3_reset(upsert_);
    int rc = bindBytes(upsert_, 1, key);
    // The first failure skips the remaining steps and reaches the log below, since only
    // SQLITE_DONE counts as stored.
    if (rc == SQLITE_OK) rc = bindValue(upsert_);
    if (rc == SQLITE_OK) rc = sqlite3_step(upsert_);
    if (rc != SQLITE_DONE) log("UserDefault: cannot store '%s': %s", key.c_str(), sqlite3_errmsg(db_));
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    // Booleans are stored as integers, so a stored true reads as "1" through getStringForKey(),
    // not "true".
    store(key, [value](sqlite3_stmt* s) { return sqlite3_bind_int(s, 2, value ? 1 : 0); });
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    store(key, [value](sqlite3_stmt* s) { return sqlite3_bind_int(s, 2, value); });
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    // Widening to double is exact, so getFloatForKey() returns the same float. Read as a string,
    // 0.1f shows the double's digits: "0.10000000149011612".
    store(key, [value](sqlite3_stmt* s) { return sqlite3_bind_double(s, 2, static_cast<double>(value)); });
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    // Capturing by reference is enough because store() runs the binder before it returns.
    store(key, [&value](sqlite3_stmt* s) { return bindBytes(s, 2, value); });
}

void UserDefault::flush() {
    // Each set has already committed; nothing is pending here.
}

bool UserDefault::checkIntegrity() {
    if (!ensureOpen()) return false;
    std::string error;
    bool answered = false;
    if (checkAnswersOk(db_, "PRAGMA integrity_check", error, answered)) return true;
    // A failure is only reported: the store stays open and its file is not moved aside.
    log("UserDefault: integrity check failed: %s", error.c_str());
    return false;
}

}  // namespace engine
