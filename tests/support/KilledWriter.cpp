/*
 * Forks a writer that reports step numbers over a pipe, kills it once enough have arrived, and
 * returns the last number read. Both sides close the pipe end they do not use; the parent's final
 * read loop can only end when no write end is left open.
 */
#include "support/KilledWriter.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

int lastAcknowledgedBeforeSigkill(const std::function<void(const Acknowledge&)>& writes, int atLeast) {
    int acks[2];
    if (pipe(acks) != 0) {
        ADD_FAILURE() << "no pipe for the acknowledgements";
        return -1;
    }
    const pid_t child = fork();
    if (child < 0) {
        ADD_FAILURE() << "fork failed";
        return -1;
    }
    if (child == 0) {
        ::close(acks[0]);
        writes([&](int i) { return write(acks[1], &i, sizeof i) == sizeof i; });
        // Leaves without running the exit handlers and static destructors inherited from the test
        // program.
        _exit(0);
    }
    ::close(acks[1]);
    int last = -1;
    int acked = 0;
    while (last < atLeast && read(acks[0], &acked, sizeof acked) == sizeof acked) last = acked;
    kill(child, SIGKILL);
    // Acknowledgements already in the pipe count as well.
    while (read(acks[0], &acked, sizeof acked) == sizeof acked) last = acked;
    ::close(acks[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
        ADD_FAILURE() << "the child ended before the kill";
        return -1;
    }
    return last;
}

}  // namespace testsupport
