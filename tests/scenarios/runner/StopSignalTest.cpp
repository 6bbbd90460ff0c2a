// The headless program stopped by SIGTERM, SIGINT or SIGHUP mid-run (as `timeout`, Ctrl-C and a
// closed terminal stop it): the session is taken down, the --fresh-data folder goes, and the
// program ends by that signal. A real child process, told to stop once its record shows it is
// under way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

struct Stopped {
    int status = 0;
    std::string dataFolder;  // from the record's "session" line
    std::vector<nlohmann::json> records;
};

// Runs the program on a script that never ends by itself; its record comes over a pipe, and the
// signal goes once the long step has started.
Stopped runAndStop(int signal, const testsupport::TempDir& out) {
    Stopped result;
    const std::string script = out.file("forever.txt");
    std::FILE* steps = std::fopen(script.c_str(), "w");
    std::fputs("note under way\nadvance 100000000\n", steps);
    std::fclose(steps);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return result;
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execl(RG_HEADLESS_PROGRAM, RG_HEADLESS_PROGRAM, "--demo", "--no-jvm", "--fresh-data", "--content",
              RG_TEST_CONTENT, "--script", script.c_str(), "--out", out.path().c_str(), "--record", "/dev/stdout",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    std::FILE* record = fdopen(pipeEnds[0], "r");
    bool signalled = false;
    char line[8192];
    while (std::fgets(line, sizeof line, record)) {
        const nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        if (parsed.is_discarded()) continue;  // the program's own closing line
        result.records.push_back(parsed);
        if (parsed["type"] == "session") result.dataFolder = parsed["data"].get<std::string>();
        if (!signalled && parsed["type"] == "note") {
            kill(child, signal);
            signalled = true;
        }
    }
    std::fclose(record);
    waitpid(child, &result.status, 0);
    return result;
}

TEST(StopSignalTest, AStopSignalRemovesTheFreshDataFolderAndEndsTheProgramByIt) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        testsupport::TempDir out;
        const Stopped run = runAndStop(signal, out);
        ASSERT_TRUE(WIFSIGNALED(run.status)) << "status " << run.status;
        EXPECT_EQ(WTERMSIG(run.status), signal);
        ASSERT_NE(run.dataFolder.find("raisegame-data-"), std::string::npos) << run.dataFolder;
        EXPECT_FALSE(std::filesystem::exists(run.dataFolder)) << run.dataFolder;
        ASSERT_FALSE(run.records.empty());
        EXPECT_EQ(run.records.back()["type"], "finished");
        EXPECT_EQ(run.records.back().value("completed", true), false);
        std::error_code ec;
        std::filesystem::remove_all(run.dataFolder, ec);  // what a failure left behind
    }
}

}  // namespace
