#include "engine/base/UserDefault.h"

#include <filesystem>
#include <system_error>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Seams.h"

namespace engine {
namespace fs = std::filesystem;

UserDefault* UserDefault::getInstance() {
    // Never destroyed: stored values must stay reachable while other singletons shut down.
    static UserDefault* instance = new UserDefault();
    return instance;
}

bool UserDefault::ensureOpen() {
    if (file_.isOpen()) return true;
    const std::string dir = FileUtils::getWritablePath();
    if (dir.empty()) {
        log("UserDefault: no data folder; keeping values in memory for this run");
    } else if (openInFolder(dir + kFileName)) {
        return true;
    }
    std::string error;
    if (file_.open(":memory:", StoreFile::Access::ReadWrite, error) != StoreFile::OpenResult::Ok) {
        log("UserDefault: no store at all (%s)", error.c_str());
        return false;
    }
    return true;
}

bool UserDefault::openInFolder(const std::string& path) {
    std::string error;
    StoreFile::OpenResult result = file_.open(path, StoreFile::Access::ReadWrite, error);
    if (result == StoreFile::OpenResult::NotAStore) {
        moveAside(path, error);
        result = file_.open(path, StoreFile::Access::ReadWrite, error);
    }
    if (result == StoreFile::OpenResult::Ok) {
        path_ = path;
        return true;
    }
    // A file that cannot be written still holds the progress.
    std::error_code ec;
    std::string readError;
    if (fs::exists(path, ec) && file_.open(path, StoreFile::Access::ReadOnly, readError) == StoreFile::OpenResult::Ok) {
        path_ = path;
        readOnly_ = true;
        log("UserDefault: '%s' cannot be written (%s); reading the progress from it, and changes made in this run "
            "will not be kept",
            path.c_str(), error.c_str());
        return true;
    }
    log("UserDefault: cannot use '%s' (%s); keeping values in memory for this run", path.c_str(), error.c_str());
    return false;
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

void UserDefault::close() {
    commitKept(Try::Now);
    file_.close();
    kept_.clear();
    path_.clear();
    readOnly_ = false;
    failing_ = false;
    callsSinceTry_ = 0;
    keptAtTry_ = 0;
}

bool UserDefault::lookup(const std::string& key, Value& out) {
    const auto kept = kept_.find(key);
    if (kept != kept_.end()) {
        out = kept->second;
        return true;
    }
    if (!ensureOpen()) return false;
    std::string error;
    if (file_.read(key, out, error)) return true;
    if (!error.empty()) log("UserDefault: cannot read '%s': %s", key.c_str(), error.c_str());
    return false;
}

std::map<std::string, Value> UserDefault::allValues() {
    std::map<std::string, Value> values;
    std::string error;
    if (file_.isOpen() && !file_.readAll(values, error)) log("UserDefault: cannot list the store: %s", error.c_str());
    for (const auto& [key, value] : kept_) values[key] = value;
    return values;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    Value v;
    return lookup(key, v) ? v.asBool() : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    Value v;
    return lookup(key, v) ? v.asInt() : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    Value v;
    return lookup(key, v) ? v.asFloat() : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    Value v;
    return lookup(key, v) ? v.asString() : defaultValue;
}

// Values are kept as the file gives them back (bools as ints, floats as doubles), so a
// kept value reads exactly as it will once it is stored.
void UserDefault::store(const std::string& key, Value value) {
    ensureOpen();
    kept_[key] = std::move(value);
    ++callsSinceTry_;
    commitKept(Try::WhenDue);
}

void UserDefault::commitKept(Try when) {
    if (kept_.empty() || readOnly_ || !file_.isOpen()) return;
    // A try rewrites every kept value; spacing the tries by the number of values bounds what
    // they cost per call, however long the disk stays full.
    if (failing_ && when == Try::WhenDue && callsSinceTry_ < keptAtTry_) return;
    std::string error;
    bool stored = file_.write(kept_, error);
    // On a full disk the log may hold the space the write needs: when writing starts failing,
    // fold the log into the file and try again (a checkpoint costs a sync, so not every time).
    if (!stored && !failing_ && file_.checkpoint()) stored = file_.write(kept_, error);
    if (!stored) {
        callsSinceTry_ = 0;
        keptAtTry_ = kept_.size();
        if (!failing_) {
            failing_ = true;
            log("UserDefault: cannot store values (%s); keeping them in memory and trying again as writes go on",
                error.c_str());
        }
        return;
    }
    const std::size_t count = kept_.size();
    kept_.clear();
    if (failing_) {
        failing_ = false;
        file_.checkpoint();
        log("UserDefault: storing works again; %zu kept value(s) written", count);
    }
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { store(key, Value(value ? 1 : 0)); }

void UserDefault::setIntegerForKey(const std::string& key, int value) { store(key, Value(value)); }

void UserDefault::setFloatForKey(const std::string& key, float value) { store(key, Value(static_cast<double>(value))); }

void UserDefault::setStringForKey(const std::string& key, const std::string& value) { store(key, Value(value)); }

void UserDefault::flush() {
    ++callsSinceTry_;
    commitKept(Try::WhenDue);
}

void UserDefault::writeKeptNow() { commitKept(Try::Now); }

bool UserDefault::checkIntegrity() {
    if (!ensureOpen()) return false;
    std::string error;
    if (file_.checkIntegrity(error)) return true;
    log("UserDefault: integrity check failed: %s", error.c_str());
    return false;
}

}  // namespace engine
