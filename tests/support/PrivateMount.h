#pragma once
// Tests that need a real file system of their own (a small one that fills up, a read-only
// one even for root) run their body in a child process with a mount namespace of its own:
// nothing mounted there is seen outside, and the mount goes with the child.
#include <cstddef>
#include <functional>
#include <string>

namespace testsupport {

enum class ChildOutcome { Passed, Failed, MountRefused };

// Forks; the child enters a mount namespace of its own (directly as root, else through a user
// namespace), runs `mount` and then `body`. Test failures in `body` make the child fail.
// MountRefused when this machine permits no such namespace or mount.
ChildOutcome runWithPrivateMount(const std::function<bool()>& mount, const std::function<void()>& body);

// For `mount`: a tmpfs of `bytes` on `folder`; `folder` bound onto itself read-only.
bool mountTmpfs(const std::string& folder, std::size_t bytes);
bool bindReadOnly(const std::string& folder);

inline constexpr const char* kMountRefused =
    "mounting is not permitted here (needs root with CAP_SYS_ADMIN or unprivileged user namespaces)";

}  // namespace testsupport
