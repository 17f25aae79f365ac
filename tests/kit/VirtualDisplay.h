// A virtual X server for the tests that run the game in a real window: a laptop's screen on a
// display number no other server holds. The caller waits for it in the way its test needs (a
// socket, a tool that talks to it) and skips where Xvfb is not installed.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "kit/ProcessKit.h"

namespace testkit {

struct VirtualDisplay {
    std::string name;  // ":N", for DISPLAY
    pid_t pid = -1;
};

// Starts Xvfb with its output to `log`.
inline VirtualDisplay StartVirtualDisplay(const std::filesystem::path& log) {
    // Each running server leaves its lock file.
    int number = 100 + ::getpid() % 800;
    while (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock")) ++number;
    VirtualDisplay display;
    display.name = ":" + std::to_string(number);
    display.pid = Start({"Xvfb", display.name, "-screen", "0", "1366x768x24", "-nolisten", "tcp"}, log);
    return display;
}

}  // namespace testkit
