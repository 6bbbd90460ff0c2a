/*
 * Registers a copy of SQLite's default file system as the new default, with its open call and file
 * methods replaced by forwarding ones. Every file opened through it gets a small header that
 * points to the real file behind it, and calls on the header are passed on to that file. Writes
 * alone consult the shared failure flag first. The state is global to the process, so the
 * constructor sets it up and the destructor puts the former default back.
 */
#include "support/FailingVfs.h"

#include <sqlite3.h>

namespace testsupport {
namespace {
// The file system that was the default when the constructor ran; null when SQLite had none, and
// then nothing is registered or undone.
sqlite3_vfs* gReal = nullptr;
sqlite3_vfs gShim;
bool gFail = false;
int gRefused = 0;

// The wrapped file follows this header in the memory SQLite gives for a file.
struct ShimFile {
    // Must stay the first member: SQLite knows the memory only as a sqlite3_file and reads the
    // method table from its start, and the casts here rely on the same address.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->real; }
const sqlite3_io_methods& methods(sqlite3_file* f) { return *real(f)->pMethods; }

int shimClose(sqlite3_file* f) { return methods(f).xClose(real(f)); }
int shimRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return methods(f).xRead(real(f), buffer, amount, offset);
}
int shimWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    // Refused before the real file is touched, so its content stays as it was. Reads, truncation
    // and syncs still go through while the flag is on.
    if (gFail) {
        ++gRefused;
        return SQLITE_FULL;
    }
    return methods(f).xWrite(real(f), buffer, amount, offset);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size) { return methods(f).xTruncate(real(f), size); }
int shimSync(sqlite3_file* f, int flags) { return methods(f).xSync(real(f), flags); }
int shimFileSize(sqlite3_file* f, sqlite3_int64* size) { return methods(f).xFileSize(real(f), size); }
int shimLock(sqlite3_file* f, int level) { return methods(f).xLock(real(f), level); }
int shimUnlock(sqlite3_file* f, int level) { return methods(f).xUnlock(real(f), level); }
int shimCheckReservedLock(sqlite3_file* f, int* out) { return methods(f).xCheckReservedLock(real(f), out); }
int shimFileControl(sqlite3_file* f, int op, void* arg) { return methods(f).xFileControl(real(f), op, arg); }
int shimSectorSize(sqlite3_file* f) { return methods(f).xSectorSize(real(f)); }
int shimDeviceCharacteristics(sqlite3_file* f) { return methods(f).xDeviceCharacteristics(real(f)); }
int shimShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return methods(f).xShmMap(real(f), region, size, extend, out);
}
int shimShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return methods(f).xShmLock(real(f), offset, n, flags);
}
void shimShmBarrier(sqlite3_file* f) { methods(f).xShmBarrier(real(f)); }
int shimShmUnmap(sqlite3_file* f, int deleteFlag) { return methods(f).xShmUnmap(real(f), deleteFlag); }
int shimFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return methods(f).xFetch(real(f), offset, amount, out);
}
int shimUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return methods(f).xUnfetch(real(f), offset, page);
}

// The entries are positional and must follow the order of sqlite3_io_methods. Version 3 tells
// SQLite that the shared memory and the fetch methods are present.
const sqlite3_io_methods kShimMethods = {
    3,
    shimClose,
    shimRead,
    shimWrite,
    shimTruncate,
    shimSync,
    shimFileSize,
    shimLock,
    shimUnlock,
    shimCheckReservedLock,
    shimFileControl,
    shimSectorSize,
    shimDeviceCharacteristics,
    shimShmMap,
    shimShmLock,
    shimShmBarrier,
    shimShmUnmap,
    shimFetch,
    shimUnfetch,
};

int shimOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<ShimFile*>(f);
    // The real file's object starts right behind the header, in the extra room that the
    // constructor asks for in szOsFile.
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    // Cleared first, so that an open that leaves the real file without methods leaves the wrapper
    // without them too.
    shim->base.pMethods = nullptr;
    const int rc = gReal->xOpen(gReal, name, shim->real, flags, outFlags);
    // SQLite closes a file whose methods are set, even after a failed open.
    if (shim->real->pMethods) shim->base.pMethods = &kShimMethods;
    return rc;
}
int shimDelete(sqlite3_vfs*, const char* name, int syncDir) { return gReal->xDelete(gReal, name, syncDir); }
int shimAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return gReal->xAccess(gReal, name, flags, out); }
int shimFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return gReal->xFullPathname(gReal, name, size, out);
}
}  // namespace

FailingVfs::FailingVfs() {
    gReal = sqlite3_vfs_find(nullptr);
    if (!gReal) return;
    // Copying keeps the entries that are not replaced below, such as randomness, sleep and time.
    gShim = *gReal;
    // SQLite allocates this many bytes for each file, so it must cover the header plus what the
    // real file system needs.
    gShim.szOsFile = static_cast<int>(sizeof(ShimFile)) + gReal->szOsFile;
    gShim.zName = "rg-failing-writes";
    gShim.pNext = nullptr;
    gShim.xOpen = shimOpen;
    gShim.xDelete = shimDelete;
    gShim.xAccess = shimAccess;
    gShim.xFullPathname = shimFullPathname;
    gFail = false;
    gRefused = 0;
    sqlite3_vfs_register(&gShim, 1);
}

FailingVfs::~FailingVfs() {
    if (!gReal) return;
    sqlite3_vfs_unregister(&gShim);
    // Registering it again with 1 makes it the default once more.
    sqlite3_vfs_register(gReal, 1);
    gFail = false;
}

bool FailingVfs::installed() const { return gReal && sqlite3_vfs_find(nullptr) == &gShim; }
void FailingVfs::failWrites(bool on) { gFail = on; }
int FailingVfs::refusedWrites() const { return gRefused; }

}  // namespace testsupport
