/*
 * Reads files in one piece and replaces them through a temporary file and a rename. The writer
 * logs its failures, while a failed read is left to the caller to report.
 */
#include "engine/base/FileIo.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine/base/Log.h"

namespace engine {

bool readWholeFile(const std::string& path, std::string& data) {
    data.clear();
    // Opening at the end lets tellg give the size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    data.resize(static_cast<size_t>(size));
    in.seekg(0);
    if (size > 0 && !in.read(data.data(), size)) {
        data.clear();
        return false;
    }
    return true;
}

bool writeFileAtomically(const std::string& path, std::string_view data) {
    // The process id keeps two processes from sharing a temporary file.
    const std::string temp = path + ".tmp-" + std::to_string(::getpid());
    bool written = false;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        // Flushing brings write errors into the stream state before it is tested; the scope then
        // closes the file before the rename.
        out.flush();
        written = static_cast<bool>(out);
    }
    if (!written) {
        log("File: cannot write '%s'", path.c_str());
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        log("File: cannot replace '%s': %s", path.c_str(), std::strerror(errno));
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
