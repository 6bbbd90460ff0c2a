/*
 * Runs a scripted HTTP server as a child process. The constructor writes the replies to a file,
 * spawns the server with its output on a pipe and waits for the line that names its port; the port
 * stays 0 if any of that fails. Requests come back through a log file that the server writes into
 * the same temporary folder.
 */
#include "support/LoopbackServer.h"

#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

extern char** environ;

namespace testsupport {
namespace {
// Reads the "PORT <n>" line the server prints once it listens; 0 when it exited instead.
int readPortLine(int fd) {
    std::string line;
    char c = 0;
    while (read(fd, &c, 1) == 1 && c != '\n') line += c;
    int port = 0;
    // Also covers end of file before a full line, as an empty or partial line does not match.
    if (std::sscanf(line.c_str(), "PORT %d", &port) != 1) return 0;
    return port;
}
}  // namespace

LoopbackServer::LoopbackServer(const std::vector<ScriptedReply>& script, const std::string& user,
                               const std::string& password, bool checkAuth)
    : dir_("rg-loopback") {
    if (dir_.path().empty()) return;
    nlohmann::json replies = nlohmann::json::array();
    for (const auto& r : script) {
        replies.push_back(
            {{"status", r.status}, {"body", r.body}, {"headers", r.headers}, {"mode", r.mode}, {"bytes", r.bytes}});
    }
    std::ofstream(dir_.file("script.json")) << replies.dump();

    std::vector<std::string> args = {RG_TEST_PYTHON, RG_LOOPBACK_SERVER_SCRIPT,  "--script", dir_.file("script.json"),
                                     "--log",        dir_.file("requests.jsonl")};
    if (checkAuth) {
        args.insert(args.end(), {"--user", user, "--password", password});
    }
    std::vector<char*> argv;
    // These pointers refer to the strings in args, so args must be complete by now and outlive the
    // spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go before reading, or a server that exits early
    // would never produce an end of file.
    close(pipeFds[1]);
    if (pid_ > 0) port_ = readPortLine(pipeFds[0]);
    close(pipeFds[0]);
}

LoopbackServer::~LoopbackServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        // Waits until the server is gone; only afterwards is the folder member destroyed.
        waitpid(pid_, &status, 0);
    }
}

std::string LoopbackServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<nlohmann::json> LoopbackServer::requests() const {
    std::vector<nlohmann::json> out;
    std::ifstream in(dir_.file("requests.jsonl"));
    std::string line;
    while (std::getline(in, line)) {
        auto entry = nlohmann::json::parse(line, nullptr, false);
        // Lines that do not parse, such as one still being written, are left out.
        if (!entry.is_discarded()) out.push_back(std::move(entry));
    }
    return out;
}

int LoopbackServer::unusedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, which getsockname then reports. Closing the socket
    // leaves it without a listener.
    addr.sin_port = 0;
    socklen_t length = sizeof addr;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) == 0) {
        port = ntohs(addr.sin_port);
    }
    close(fd);
    return port;
}

}  // namespace testsupport
