#pragma once
// Content lookup and plain file access.
//
// Every content path is relative to one content root (the setting RG_CONTENT_ROOT,
// which tests and the runner may change at run time) and is matched case-sensitively,
// exactly as spelled. Paths that would leave the root (absolute, "..", or through a
// link that points outside) are refused with a log line.
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace engine {

class FileUtils {
public:
    static std::string contentRoot();
    static void setContentRoot(const std::string& dir);

    // The full path of a content file, or "" with a log line when it is missing or refused.
    static std::string fullPathForFilename(const std::string& filename);
    // True for a regular file under the root; a missing file is not logged, a refused path is.
    static bool isFileExist(const std::string& filename);

    // Contents of a content file; empty (and one log line) when missing or refused.
    static std::string getStringFromFile(const std::string& filename);
    static std::vector<unsigned char> getDataFromFile(const std::string& filename);
    static ValueMap getValueMapFromFile(const std::string& filename);
    static ValueVector getValueVectorFromFile(const std::string& filename);

    // Writes outside the content pack (tests, tools); `fullPath` is taken as given.
    static bool writeToFile(const ValueMap& dict, const std::string& fullPath);
    static bool writeToFile(const ValueVector& array, const std::string& fullPath);
    static bool writeStringToFile(const std::string& text, const std::string& fullPath);

    // The folder for stored data, ending in '/': the setting RG_DATA_DIR, else the per-user
    // data folder ($XDG_DATA_HOME or ~/.local/share, then "raisegame"). Created when missing;
    // "" (with a log line) when it cannot be.
    static std::string getWritablePath();
};

}  // namespace engine
