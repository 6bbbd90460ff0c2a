/*
 * Forks a child that enters its own mount namespace, runs the caller's mount step and then the
 * test body, and reports back through its exit status alone. The parent waits and turns that
 * status into a ChildOutcome. The mount helpers belong in the mount step, because called in the
 * parent they would act on its own mounts.
 */
#include "support/PrivateMount.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace testsupport {
namespace {
// Differs from the 0 and 1 used after the body, so a refused mount is not taken for a test result.
constexpr int kRefusedStatus = 77;

bool writeFile(const char* path, const std::string& text) {
    const int fd = open(path, O_WRONLY);
    if (fd < 0) return false;
    const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return ok;
}

bool enterMountNamespace() {
    if (unshare(CLONE_NEWNS) != 0) {
        // Read before unshare, since an unmapped user namespace reports the overflow ids instead.
        const uid_t uid = getuid();
        const gid_t gid = getgid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        writeFile("/proc/self/setgroups", "deny");
        // For uid 1000 this writes "0 1000 1": one id, root inside and 1000 outside.
        if (!writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    }
    // Mounts made from here on stay in this namespace.
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}
}  // namespace

ChildOutcome runWithPrivateMount(const std::function<bool()>& mountStep, const std::function<void()>& body) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return ChildOutcome::MountRefused;
    if (child == 0) {
        // _exit skips static destructors, which would otherwise delete temporary folders the
        // parent still uses.
        if (!enterMountNamespace() || !mountStep()) _exit(kRefusedStatus);
        const ::testing::TestResult& result = *::testing::UnitTest::GetInstance()->current_test_info()->result();
        const int before = result.total_part_count();  // failures from before the fork are not the body's
        body();
        bool failed = false;
        for (int i = before; i < result.total_part_count(); ++i)
            failed = failed || result.GetTestPartResult(i).failed();
        std::fflush(nullptr);
        _exit(failed ? 1 : 0);
    }
    int status = 0;
    // A body that crashes ends by signal, so it counts as Failed.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return ChildOutcome::Failed;
    if (WEXITSTATUS(status) == kRefusedStatus) return ChildOutcome::MountRefused;
    return WEXITSTATUS(status) == 0 ? ChildOutcome::Passed : ChildOutcome::Failed;
}

bool mountTmpfs(const std::string& folder, std::size_t bytes) {
    const std::string options = "size=" + std::to_string(bytes);
    return mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

bool bindReadOnly(const std::string& folder) {
    // A plain bind ignores the read-only flag, hence the second call.
    return mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

}  // namespace testsupport
