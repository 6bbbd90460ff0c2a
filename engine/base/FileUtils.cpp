/*
 * Turns content names into full paths under the content root and reads those files, and also
 * writes to paths outside it. The content readers go through resolve(), which checks the spelling
 * of the name first, then that a regular file exists, then where its links really lead. Text and
 * bytes are read here, while maps and vectors are handed to PropertyList with the resolved path.
 * Failures come back as empty values, so a caller cannot tell an empty file from a failed read by
 * the result alone.
 */
#include "engine/base/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/base/ContentFaults.h"
#include "engine/base/FileIo.h"
#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"
#include "engine/base/Settings.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
constexpr const char* kContentRootKey = "RG_CONTENT_ROOT";
constexpr const char* kDataDirKey = "RG_DATA_DIR";

// Why a name may not be looked up under the root, or nullptr when it may.
const char* refusal(const std::string& name) {
    if (name.empty()) return "empty path";
    if (name.find('\0') != std::string::npos) return "zero byte in path";
    if (name.front() == '/') return "absolute path";
    // Compares whole path parts: "a/../b" is refused even though it would stay inside the root,
    // while "a..b/c" passes because no part is exactly "..".
    for (const auto& part : fs::path(name)) {
        if (part == "..") return "path leaves the content root";
    }
    return nullptr;
}

// Walks both paths part by part, which a plain text prefix test would get wrong: with root
// /data/pack, the path /data/pack2/x fails at "pack2". A path equal to the root counts as inside.
// Both paths must already be canonical, since links and ".." are not resolved here.
bool isInside(const fs::path& path, const fs::path& root) {
    auto r = root.begin();
    auto p = path.begin();
    for (; r != root.end(); ++r, ++p) {
        if (p == path.end() || *p != *r) return false;
    }
    return true;
}

enum class Lookup { Found, Missing, Refused };

// Resolves a content name; logs refusals always and missing files when asked to.
Lookup resolve(const std::string& name, bool logMissing, std::string& full) {
    // Cleared first and set only on Found, which lets fullPathForFilename() ignore the result and
    // still return "" on failure.
    full.clear();
    if (const char* why = refusal(name)) {
        log("FileUtils: refused '%s': %s", name.c_str(), why);
        return Lookup::Refused;
    }
    const fs::path root = FileUtils::contentRoot();
    if (root.empty()) {
        log("FileUtils: no content root is set; cannot look up '%s'", name.c_str());
        return Lookup::Missing;
    }
    const fs::path candidate = root / name;
    std::error_code ec;
    // The error_code form does not throw; a directory or a path that cannot be examined gives
    // false and counts as missing.
    if (!fs::is_regular_file(candidate, ec)) {
        // Missing files go through logContentFault(), so they are said once and appear in
        // ContentFaults::said(); refusals go to log() and are not recorded there.
        if (logMissing) logContentFault(name, "FileUtils: no file '%s' under the content root", name.c_str());
        return Lookup::Missing;
    }
    // A link inside the pack must not lead out of it.
    const fs::path real = fs::canonical(candidate, ec);
    // The root is made canonical too, because it may itself be reached through a link, and
    // comparing against its unresolved form would then refuse every file. The condition keeps an
    // error from the first call from being overwritten by the second.
    const fs::path realRoot = ec ? fs::path() : fs::canonical(root, ec);
    if (ec || !isInside(real, realRoot)) {
        log("FileUtils: refused '%s': it leads outside the content root", name.c_str());
        return Lookup::Refused;
    }
    // Hands out the path as spelled under the root, not the link's destination.
    full = candidate.string();
    return Lookup::Found;
}

// Reads a content file as bytes; "" and one log line on any failure.
bool readContent(const std::string& name, std::string& data) {
    data.clear();
    std::string full;
    if (resolve(name, true, full) != Lookup::Found) return false;
    if (!readWholeFile(full, data)) {
        logContentFault(name, "FileUtils: cannot read '%s'", name.c_str());
        // A failed read must not leave partial bytes for callers that ignore the returned false.
        data.clear();
        return false;
    }
    return true;
}
}  // namespace

// Asks Settings at every call and caches nothing, so a changed root applies from the next lookup.
std::string FileUtils::contentRoot() { return Settings::get(kContentRootKey); }

void FileUtils::setContentRoot(const std::string& dir) { Settings::set(kContentRootKey, dir); }

std::string FileUtils::fullPathForFilename(const std::string& filename) {
    std::string full;
    resolve(filename, true, full);
    return full;
}

bool FileUtils::isFileExist(const std::string& filename) {
    std::string full;
    return resolve(filename, false, full) == Lookup::Found;
}

std::string FileUtils::getStringFromFile(const std::string& filename) {
    std::string data;
    readContent(filename, data);
    return data;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& filename) {
    std::string data;
    readContent(filename, data);
    return std::vector<unsigned char>(data.begin(), data.end());
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) {
    std::string full;
    if (resolve(filename, true, full) != Lookup::Found) return {};
    return PropertyList::readMapFromFile(full);
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) {
    std::string full;
    if (resolve(filename, true, full) != Lookup::Found) return {};
    return PropertyList::readVectorFromFile(full);
}

bool FileUtils::writeToFile(const ValueMap& dict, const std::string& fullPath) {
    return PropertyList::writeToFile(Value(dict), fullPath);
}

bool FileUtils::writeToFile(const ValueVector& array, const std::string& fullPath) {
    return PropertyList::writeToFile(Value(array), fullPath);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) {
    return writeFileAtomically(fullPath, text);
}

std::string FileUtils::getWritablePath() {
    // The setting is used as the folder itself; "raisegame" is appended only to the per-user
    // locations below.
    fs::path dir = Settings::get(kDataDirKey);
    if (dir.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        // A relative XDG_DATA_HOME is ignored and HOME is tried instead, so the result does not
        // depend on the working directory.
        if (xdg && *xdg == '/') {
            dir = fs::path(xdg) / "raisegame";
        } else if (home && *home) {
            dir = fs::path(home) / ".local" / "share" / "raisegame";
        } else {
            log("FileUtils: no data folder: neither RG_DATA_DIR nor HOME is set");
            return "";
        }
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    // An existing folder is no error for create_directories(), so repeated calls succeed; the
    // second test makes sure that what is there is a folder.
    if (ec || !fs::is_directory(dir, ec)) {
        log("FileUtils: cannot create the data folder '%s'", dir.string().c_str());
        return "";
    }
    std::string out = dir.string();
    // back() needs a non-empty string, which holds because an empty dir was replaced or returned
    // above. "/tmp/rg" becomes "/tmp/rg/", and a path already ending in a slash stays as it is, so
    // callers can append a file name directly.
    if (out.back() != '/') out += '/';
    return out;
}

}  // namespace engine
