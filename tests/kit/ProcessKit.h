// What the tests that run the game's binary share: a command run through the shell with its
// output and exit code, shell quoting, whole-file reads, and a data folder whose player has had
// the claw machine (so the home screen comes first).
#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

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
