/*
 * Looks a content file up by name and loads it whole; a missing file and a failed read both come
 * back as nullopt.
 */
#include "desktop/core/ContentBytes.h"

#include "engine/base/FileIo.h"
#include "engine/base/FileUtils.h"

namespace desktop {

std::optional<std::string> readContentBytes(const std::string& path) {
    if (!engine::FileUtils::isFileExist(path)) return std::nullopt;
    std::string bytes;
    if (!engine::readWholeFile(engine::FileUtils::fullPathForFilename(path), bytes)) return std::nullopt;
    return bytes;
}

}  // namespace desktop
