// What the tests that run the game's binary share: a command run through the shell with its
// output and exit code, a program started beside the test and waited for or ended, shell quoting,
// whole-file reads, and a data folder whose player has had the claw machine (so the home screen
// comes first).
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/io/Preferences.h"

namespace testkit {

struct RunResult {
    int code = -1;
    std::string output;
};

// Runs `cmd` through the shell, its standard error joined to its output.
inline RunResult Shell(const std::string& cmd) {
    RunResult r;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Starts a program (found on the PATH) with its standard output and error to `log` and `env` added
// to its environment; returns its pid. It goes with the test, also when the test dies before its
// tear-down.
inline pid_t Start(const std::vector<std::string>& args, const std::filesystem::path& log,
                   const std::vector<std::pair<std::string, std::string>>& env = {}) {
    const pid_t pid = fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        for (const auto& [k, v] : env) ::setenv(k.c_str(), v.c_str(), 1);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// Waits for a child for up to `seconds`; its exit code, or -1 when it did not end in time.
inline int WaitFor(pid_t pid, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (std::chrono::steady_clock::now() > end) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Ends a child and reaps it: asked with SIGTERM and given `graceSeconds` to finish, then killed;
// with no grace, killed at once. A pid of 0 or less is no child.
inline void Stop(pid_t pid, double graceSeconds = 0) {
    if (pid <= 0) return;
    if (graceSeconds > 0) {
        ::kill(pid, SIGTERM);
        if (WaitFor(pid, graceSeconds) != -1) return;
    }
    ::kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Asks `done` every 50 ms until it holds (true) or `seconds` have passed (false).
inline bool Until(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

inline std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A player who has been here before: the claw machine played, the first run's notices read.
inline void MarkClawPlayed(const std::filesystem::path& dataDir) {
    std::filesystem::create_directories(dataDir);
    engine::Preferences::Open((dataDir / "prefs.db").string());
    engine::Preferences::SetInt("ClawMachine", 1);
    engine::Preferences::SetInt("analytics_notice_shown", 1);
    engine::Preferences::Close();
}

}  // namespace testkit
