#pragma once
// A private content pack for one test: copies of files or folders of the sample pack (or all
// of it) in a temporary folder, overlaid with the files the test writes or removes. Each change
// points the content root at the overlay; the process reset after the test points it back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/PropertyList.h"
#include "engine/base/Value.h"
#include "support/TempDir.h"

namespace testsupport {

class ContentOverlay {
public:
    // Copies the sample pack's files or folders at these paths; every path: the whole pack.
    void copySample(const std::vector<std::string>& paths = {}) {
        namespace fs = std::filesystem;
        const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
        std::error_code error;
        if (paths.empty()) fs::copy(RG_TEST_CONTENT, dir_.path(), options, error);
        for (const std::string& path : paths) {
            if (error) break;
            const fs::path target = dir_.file(path);
            fs::create_directories(fs::is_directory(fs::path(RG_TEST_CONTENT) / path) ? target : target.parent_path(),
                                   error);
            if (!error) fs::copy(fs::path(RG_TEST_CONTENT) / path, target, options, error);
        }
        EXPECT_FALSE(error) << error.message();
        use();
    }
    // Writes the bytes, or the value as a property list, to `path` of the overlay.
    void write(const std::string& path, const std::string& bytes) {
        dir_.write(path, bytes);
        use();
    }
    void write(const std::string& path, const engine::Value& root) {
        std::filesystem::create_directories(std::filesystem::path(dir_.file(path)).parent_path());
        EXPECT_TRUE(engine::PropertyList::writeToFile(root, dir_.file(path))) << path;
        use();
    }
    void remove(const std::string& path) {
        std::error_code error;
        EXPECT_TRUE(std::filesystem::remove(dir_.file(path), error)) << path << ": " << error.message();
        use();
    }
    // The overlay's copy of a property list (empty when it has none).
    engine::ValueMap readMap(const std::string& path) const {
        return engine::PropertyList::readMapFromFile(dir_.file(path));
    }

    void use() const { engine::FileUtils::setContentRoot(dir_.path()); }
    const std::string& path() const { return dir_.path(); }
    std::string file(const std::string& path) const { return dir_.file(path); }

private:
    TempDir dir_{"rg-content"};
};

}  // namespace testsupport
