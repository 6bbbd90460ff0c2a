#pragma once
// An SQLite file system for tests that stands in for a full disk: it wraps the default one
// and, while failing is on, refuses every write to every file with SQLITE_FULL. It is the
// default for its lifetime, so a store opened meanwhile uses it. One at a time.
namespace testsupport {

class FailingVfs {
public:
    FailingVfs();
    ~FailingVfs();
    FailingVfs(const FailingVfs&) = delete;
    FailingVfs& operator=(const FailingVfs&) = delete;

    bool installed() const;
    void failWrites(bool on);
    // Writes refused so far.
    int refusedWrites() const;
};

}  // namespace testsupport
