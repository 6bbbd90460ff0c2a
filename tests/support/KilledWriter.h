#pragma once
// Durability tests: a child process writes and acknowledges each step once it is stored, and is
// killed with SIGKILL in the middle of it; what it acknowledged must then read back.
#include <functional>

namespace testsupport {

// Sends step `i` to the parent; false once the parent no longer listens.
using Acknowledge = std::function<bool(int i)>;

// Forks a child that runs `writes` (which loops, acknowledging its steps) and then exits; once
// the child acknowledged `atLeast` steps it is killed. Returns the last step acknowledged,
// counting those already on their way; -1 (and a test failure) when the fork failed or the
// child ended before the kill.
int lastAcknowledgedBeforeSigkill(const std::function<void(const Acknowledge&)>& writes, int atLeast);

}  // namespace testsupport
