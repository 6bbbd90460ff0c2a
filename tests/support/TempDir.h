#pragma once
// Test and benchmark helpers: a private temporary folder, and a key-value store living in one.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/FileIo.h"
#include "engine/base/Settings.h"
#include "engine/base/UserDefault.h"

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with everything in it; the
// path is empty when none could be made.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "rg-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    // Writes `bytes` to `name` (folders created as needed); returns the full path.
    std::string write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path full = file(name);
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << bytes;
        return full.string();
    }

private:
    std::string path_;
};

inline std::string readBytes(const std::string& path) {
    std::string data;
    engine::readWholeFile(path, data);
    return data;
}

// Points the store at its own empty data folder for the life of the object.
class StoreSandbox {
public:
    StoreSandbox() {
        engine::UserDefault::getInstance()->close();
        engine::Settings::set("RG_DATA_DIR", dir_.path());
    }
    ~StoreSandbox() {
        engine::UserDefault::getInstance()->close();
        engine::Settings::unset("RG_DATA_DIR");
    }
    StoreSandbox(const StoreSandbox&) = delete;
    StoreSandbox& operator=(const StoreSandbox&) = delete;

    const TempDir& dir() const { return dir_; }
    std::string storeFile() const { return dir_.file(engine::UserDefault::kFileName); }
    // Closes and reopens the store, as a relaunch would.
    void relaunch() { engine::UserDefault::getInstance()->close(); }

private:
    TempDir dir_;
};

}  // namespace testsupport
